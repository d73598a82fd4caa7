// The X connection of SDL's X11 video driver, as the host's wait sees it: whether it holds
// events (already read by Xlib, or waiting on the socket), and a wait until it does.
// Available once the window exists, on X11 only.
#pragma once

namespace host::sdl {

bool x11_connection_available();  // the window exists and is an X11 window
// No wait; only while available. Without `look_at_socket` only Xlib's own queue is looked
// at (the caller knows the socket was quiet a moment ago).
bool x11_events_waiting(bool look_at_socket);
enum class WaitEnd {
    timed_out,    // nothing came: the connection and `other_fd` stayed quiet
    woken,        // only `other_fd` was readable (it was drained)
    connection,   // the connection has something (at once when Xlib already holds events)
    interrupted,  // a signal ended the wait
};
// Sends what Xlib still buffers, then blocks until the connection or `other_fd` (an
// eventfd) is readable, or `timeout_ms` passes (-1: no timeout).
WaitEnd x11_wait(int other_fd, int timeout_ms);

}  // namespace host::sdl
