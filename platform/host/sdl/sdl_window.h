// The SDL objects of the SDL host that more than one of its files use: the one window
// and its renderer (created by the video file; null before host::start).
#pragma once

#include <SDL.h>

namespace host::sdl {

SDL_Window* window();
SDL_Renderer* renderer();

}  // namespace host::sdl
