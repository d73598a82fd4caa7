// Where the 800 x 600 screen goes in a window of any size, and where a point of the
// window falls on the screen. The screen is shown at the largest whole-number scale that
// fits, centred, with sharp pixels; where that would fill less than 80 % of the window's
// height (or nothing fits), at the exact factor that fits, centred, with smooth filtering.
#pragma once

namespace host::sdl {

struct Placement {
    int x = 0, y = 0, width = 0, height = 0;  // the screen's rectangle in the window
    bool smooth = false;                      // scaled by a fraction: filter, do not pick pixels
};

Placement place_screen(int window_width, int window_height);

// The screen pixel shown under window pixel (x, y), clamped to the screen.
void window_to_screen(const Placement& placement, int x, int y, int& screen_x, int& screen_y);

}  // namespace host::sdl
