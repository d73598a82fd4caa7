// Whether the display that the environment names takes connections, found by one connect
// to its local socket (a local X server's, or the Wayland compositor's), without speaking
// its protocol. Where it does, start-up looks for the audio device while SDL's events and
// video start; elsewhere (no display, a remote one) only once they have, so that a start
// without a display says one line and leaves nothing behind.
#pragma once

namespace host::sdl {

bool display_socket_answers();

}  // namespace host::sdl
