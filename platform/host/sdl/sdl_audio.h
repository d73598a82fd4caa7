// The SDL host's audio device, as its host file starts and stops it.
#pragma once

namespace host::sdl {

// Finds out on a thread of its own whether an audio device can be opened, while the
// rest of start-up goes on; audio_open takes the answer. After SDL_Init and its hints.
void start_audio_probe();
// Closes the device and SDL's audio; before SDL_Quit.
void stop_audio();

}  // namespace host::sdl
