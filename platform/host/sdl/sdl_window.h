// The SDL objects of the SDL host that more than one of its files use: the one window
// (made by the video file when the first frame comes; null before).
#pragma once

#include <SDL.h>

namespace host::sdl {

SDL_Window* window();

}  // namespace host::sdl
