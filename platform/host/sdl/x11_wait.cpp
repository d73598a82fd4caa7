// The X connection under the SDL window, found through SDL's window-manager info, and the
// wait on it (see x11_wait.h). Xlib's queue is looked at first: replies read by other calls
// (a present waits for one) may have brought events along, and the socket is then quiet.
// Every system call counts in an idle wake, and XFlush reads the socket twice even with
// nothing to send, so the wait flushes only when requests were made since its last flush.
// The wait is an epoll set made once per connection: a wait that times out then touches
// neither the socket nor the eventfd in the kernel, where poll() looks at each twice.
#include "x11_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <cstdint>

#include "sdl_window.h"

namespace host::sdl {
namespace {

SDL_Window* looked_up_window = nullptr;
Display* looked_up_display = nullptr;  // SDL's connection for looked_up_window, or null
unsigned long flushed_before = 0;      // the serial of the next request at the last flush
int wait_set = -1;                     // epoll of looked_up_display and the other fd, or -1
int wait_set_other_fd = -1;

void close_wait_set() {
    if (wait_set >= 0) close(wait_set);
    wait_set = -1;
}

// SDL's connection for the current window, or null; looked up again when the window changes.
Display* connection() {
    SDL_Window* current = window();
    if (current == looked_up_window) return looked_up_display;
    looked_up_window = current;
    looked_up_display = nullptr;
    close_wait_set();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (current && SDL_GetWindowWMInfo(current, &info) && info.subsystem == SDL_SYSWM_X11)
        looked_up_display = info.info.x11.display;
    return looked_up_display;
}

bool watch(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    return epoll_ctl(wait_set, EPOLL_CTL_ADD, fd, &event) == 0;
}

// The epoll set of the connection and `other_fd`, made at the first wait on them.
bool open_wait_set(Display* display, int other_fd) {
    if (wait_set >= 0 && wait_set_other_fd == other_fd) return true;
    close_wait_set();
    wait_set = epoll_create1(EPOLL_CLOEXEC);
    wait_set_other_fd = other_fd;
    if (wait_set >= 0 && watch(ConnectionNumber(display)) && watch(other_fd)) return true;
    close_wait_set();
    return false;
}

struct Ready {
    int count = 0;  // -1: interrupted by a signal
    bool connection = false, woken = false;
};

Ready wait_on_set(int other_fd, int timeout_ms) {
    epoll_event events[2];
    Ready ready{epoll_wait(wait_set, events, 2, timeout_ms)};
    for (int i = 0; i < ready.count; ++i) (events[i].data.fd == other_fd ? ready.woken : ready.connection) = true;
    return ready;
}

// Where the epoll set could not be made (no file descriptor left).
Ready wait_by_poll(int connection_fd, int other_fd, int timeout_ms) {
    pollfd fds[2] = {{connection_fd, POLLIN, 0}, {other_fd, POLLIN, 0}};
    Ready ready{poll(fds, 2, timeout_ms)};
    ready.connection = fds[0].revents != 0;
    ready.woken = fds[1].revents & POLLIN;
    return ready;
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
    Ready ready = open_wait_set(display, other_fd) ? wait_on_set(other_fd, timeout_ms)
                                                   : wait_by_poll(ConnectionNumber(display), other_fd, timeout_ms);
    if (ready.count < 0) return WaitEnd::interrupted;
    if (ready.count == 0) return WaitEnd::timed_out;
    uint64_t wakes = 0;
    if (ready.woken && read(other_fd, &wakes, sizeof wakes) < 0) {
        // NOTE: another reader drained it first; the wake is seen all the same.
    }
    return ready.connection ? WaitEnd::connection : WaitEnd::woken;
}

}  // namespace host::sdl
