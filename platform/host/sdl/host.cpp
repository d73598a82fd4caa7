// SDL host lifetime: SDL's video and event subsystems (the window is made by the video
// file with the first frame; audio is opened by the audio file when the layer asks).
// Only drivers of a real window system are tried (not the windowless ones, nor those
// that take over the console), unless SDL_VIDEODRIVER names one (as tests do with
// "dummy"): with no display the host does not start, rather than run invisibly.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "host/host.h"
#include "sdl_audio.h"
#include "sdl_video.h"

namespace host {
namespace {

// Without a session bus SDL's screen-saver and input-method support would have D-Bus
// start one (tens of milliseconds, and a daemon left behind); an address that cannot
// work makes it give up at once. A running session's bus is used as before.
void no_session_bus_autolaunch() {
    if (getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    struct stat info;
    if (runtime && stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

// SDL opens an X input method for its text-input events, and Xlib's input method reads
// the locale's whole Compose table for it (en_US.UTF-8's, twice: 14 ms of a 24 ms video
// start). The host takes no text input from SDL (characters come from the key symbols,
// and dead keys and compose sequences type nothing here), so an empty table is named.
void no_compose_table() { setenv("XCOMPOSEFILE", "/dev/null", 1); }

// The window's class (X11 WM_CLASS, Wayland app id), which desktop entries match.
void name_the_window_class() {
    setenv("SDL_VIDEO_X11_WMCLASS", "Mellowtint", 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "Mellowtint", 1);
    SDL_SetHint(SDL_HINT_APP_NAME, "Mellowtint");
}

// Drivers that take over the console's display instead of opening a window.
bool console_driver(const char* driver) {
    return SDL_strcasecmp(driver, "KMSDRM") == 0 || SDL_strcasecmp(driver, "RPI") == 0 ||
           SDL_strcasecmp(driver, "vivante") == 0;
}

// Wayland can be reached only through WAYLAND_DISPLAY or a socket in XDG_RUNTIME_DIR;
// without both, trying it would only add libwayland's own complaint to ours.
bool wayland_unreachable(const char* driver) {
    return SDL_strcmp(driver, "wayland") == 0 && !getenv("WAYLAND_DISPLAY") && !getenv("XDG_RUNTIME_DIR");
}

bool init_video() {
    if (getenv("SDL_VIDEODRIVER")) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (sdl::is_windowless(driver) || console_driver(driver) || wayland_unreachable(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

}  // namespace

bool start() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    no_session_bus_autolaunch();
    no_compose_table();
    name_the_window_class();
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGINT and SIGTERM end the process as they would any program; only closing the
    // window asks the program to close (WM_CLOSE).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface is the CPU's own: no OpenGL renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_EVENTS) != 0 || !init_video()) {
        SDL_Quit();
        return false;
    }
    sdl::register_wake_event();
    SDL_StopTextInput();  // characters come from the key events
    sdl::start_audio_probe();
    return true;
}

void stop() {
    sdl::stop_audio();
    sdl::close_video();
    SDL_Quit();
}

std::string instance_scope() { return {}; }

bool instance_scope_is_private() { return false; }

}  // namespace host
