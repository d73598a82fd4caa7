// The SDL host's video, as its host and event files see it.
#pragma once

#include "sdl_window.h"

namespace host::sdl {

bool open_video();   // the 800 x 600 window, its renderer and the screen texture
void close_video();
void show_last_frame();  // presents the texture again (the window was exposed)
void register_wake_event();  // the user event wake() pushes; once, after SDL_Init
// True for the video drivers without a window system (dummy, offscreen): no focus
// events, and no way for SDL to sleep until an event comes.
bool windowless_driver();

}  // namespace host::sdl
