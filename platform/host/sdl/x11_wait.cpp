// The X connection under the SDL window, found through SDL's window-manager info, and the
// wait on it (see x11_wait.h). Xlib's queue is looked at first: replies read by other calls
// (a present waits for one) may have brought events along, and the socket is then quiet.
// Every system call counts in an idle wake, and XFlush reads the socket twice even with
// nothing to send, so the wait flushes only when requests were made since its last flush.
#include "x11_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdint>

#include "sdl_window.h"

namespace host::sdl {
namespace {

SDL_Window* looked_up_window = nullptr;
Display* looked_up_display = nullptr;  // SDL's connection for looked_up_window, or null
unsigned long flushed_before = 0;      // the serial of the next request at the last flush

// SDL's connection for the current window, or null; looked up again when the window changes.
Display* connection() {
    SDL_Window* current = window();
    if (current == looked_up_window) return looked_up_display;
    looked_up_window = current;
    looked_up_display = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (current && SDL_GetWindowWMInfo(current, &info) && info.subsystem == SDL_SYSWM_X11)
        looked_up_display = info.info.x11.display;
    return looked_up_display;
}

}  // namespace

bool x11_connection_available() { return connection() != nullptr; }

bool x11_events_waiting(bool look_at_socket) {
    Display* display = connection();
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    if (!look_at_socket) return false;
    pollfd socket{ConnectionNumber(display), POLLIN, 0};
    return poll(&socket, 1, 0) > 0;
}

// NOTE: Xlib's public macros read the serial and the queue's length without a call into
// Xlib; the connection is this thread's alone, and SDL makes its requests through Xlib.
WaitEnd x11_wait(int other_fd, int timeout_ms) {
    Display* display = connection();
    if (NextRequest(display) != flushed_before) {
        XFlush(display);
        flushed_before = NextRequest(display);
    }
    if (QLength(display) > 0) return WaitEnd::connection;
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {other_fd, POLLIN, 0}};
    int ready = poll(fds, 2, timeout_ms);
    if (ready < 0) return WaitEnd::interrupted;
    if (ready == 0) return WaitEnd::timed_out;
    uint64_t count = 0;
    if ((fds[1].revents & POLLIN) && read(other_fd, &count, sizeof count) < 0) {
        // NOTE: another reader drained it first; the wake is seen all the same.
    }
    return fds[0].revents ? WaitEnd::connection : WaitEnd::woken;
}

}  // namespace host::sdl
