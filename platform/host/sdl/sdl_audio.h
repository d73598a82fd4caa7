// The SDL host's audio device, as its host file starts and stops it.
#pragma once

namespace host::sdl {

// Opens the audio device, paused, on a thread of its own while the rest of start-up
// goes on; audio_open takes it, or the answer that there is none. After SDL_Init and its
// hints.
void start_audio_probe();
// Closes the device and SDL's audio; before SDL_Quit.
void stop_audio();

}  // namespace host::sdl
