// SDL display mode: "full screen at 800 x 600" is the desktop-sized full-screen window
// with an 800 x 600 logical screen, scaled and letterboxed by the renderer (which also
// maps mouse coordinates back). Leaving it gives an 800 x 600 window at (0, 0).
#include "host/host.h"
#include "sdl_window.h"

namespace host {

bool display_available() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumVideoDisplays() > 0 && sdl::window(); }

bool set_fullscreen(bool on) {
    SDL_Window* window = sdl::window();
    if (!window) return false;
    if (SDL_Renderer* renderer = sdl::renderer()) SDL_RenderSetLogicalSize(renderer, screen_width, screen_height);
    if (on) return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, screen_width, screen_height);
    SDL_SetWindowPosition(window, 0, 0);
    return true;
}

}  // namespace host
