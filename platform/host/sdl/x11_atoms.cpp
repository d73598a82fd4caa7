// SDL interns each X atom it uses with a request of its own and waits for each answer:
// about 45 round trips to the X server at start-up, and a round trip between processors
// costs up to a millisecond on a busy virtual machine. This XInternAtom, linked into the
// executable so that SDL's calls reach it, asks for all of SDL's atoms in one round trip
// the first time a display connection asks for one, which fills Xlib's atom cache, and
// then answers from Xlib as before. An atom missing from the list costs only its own
// round trip; the list is SDL 2's (its video start and window creation).
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

const char* const sdl_atoms[] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_NAME", "WM_LOCALE_NAME", "STRING", "UTF8_STRING",
    "PRIMARY", "EDID", "XKLAVIER_STATE", "_MOTIF_WM_HINTS", "_SDL_WAKEUP", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_FOCUSED", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_ICON",
    "_NET_WM_PING", "_NET_WM_WINDOW_OPACITY", "_NET_WM_USER_TIME", "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS",
    "_NET_SUPPORTING_WM_CHECK", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_BYPASS_COMPOSITOR", "XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndTypeList",
    "XdndActionCopy", "XdndDrop", "XdndFinished", "XdndSelection",
};

// Interns the whole list once per display connection (recursive: Xlib calls XInternAtom
// itself, and those calls come here too).
void intern_all_once(Display* display) {
    static std::recursive_mutex mutex;
    static std::vector<Display*> done;
    std::lock_guard lock(mutex);
    if (std::find(done.begin(), done.end(), display) != done.end()) return;
    done.push_back(display);
    Atom atoms[std::size(sdl_atoms)];
    XInternAtoms(display, const_cast<char**>(sdl_atoms), int(std::size(sdl_atoms)), False, atoms);
}

}  // namespace

extern "C" Atom XInternAtom(Display* display, _Xconst char* name, Bool only_if_exists) {
    static const auto xlib = reinterpret_cast<decltype(&XInternAtom)>(dlsym(RTLD_NEXT, "XInternAtom"));
    intern_all_once(display);
    return xlib(display, name, only_if_exists);
}
