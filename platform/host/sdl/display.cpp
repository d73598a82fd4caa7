// SDL display mode: "full screen at 800 x 600" is a desktop-sized full-screen window
// with an 800 x 600 logical screen, scaled and letterboxed by the renderer (which also
// maps mouse coordinates back). The window is first made borderless and desktop-sized
// by hand, so that it covers the screen also where no window manager honours the
// full-screen request (a bare X server). Leaving it gives an 800 x 600 window at (0, 0).
// The refresh rate is the window's display's, 60 Hz where the driver does not say.
#include "host/host.h"
#include "sdl_window.h"

namespace host {
namespace {
bool was_bordered = true;
}  // namespace

int refresh_rate_hz() {
    SDL_DisplayMode mode{};
    SDL_Window* window = sdl::window();
    int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool display_available() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumVideoDisplays() > 0 && sdl::window(); }

bool set_fullscreen(bool on) {
    SDL_Window* window = sdl::window();
    if (!window) return false;
    if (SDL_Renderer* renderer = sdl::renderer()) SDL_RenderSetLogicalSize(renderer, screen_width, screen_height);
    if (on) {
        int display = SDL_GetWindowDisplayIndex(window);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return false;
        was_bordered = !(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, was_bordered ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window, screen_width, screen_height);
    SDL_SetWindowPosition(window, 0, 0);
    return true;
}

}  // namespace host
