// SDL display mode: "full screen at 800 x 600" is a borderless window covering the
// desktop (the desktop's own mode is never changed), with the 800 x 600 screen placed in
// it as placement.h says. Asked before the window exists (as the program does at start),
// it only decides how the window is made. With the windowed option the request succeeds
// and the screen stays in its window. The refresh rate is the window's display's, 60 Hz
// where the driver does not say.
#include "host/host.h"
#include "sdl_video.h"

namespace host {

int refresh_rate_hz() {
    SDL_DisplayMode mode{};
    SDL_Window* window = sdl::window();
    int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool display_available() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumVideoDisplays() > 0; }

bool set_fullscreen(bool on) {
    if (!display_available()) return false;
    bool was = sdl::fullscreen_wanted();
    sdl::set_fullscreen_wanted(on);
    SDL_Window* window = sdl::window();
    // NOTE: leaving the mode with the window shown happens only as the program ends;
    // the window stays as it is and goes with the process.
    if (!window || !on || was == sdl::fullscreen_wanted()) return true;
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

}  // namespace host
