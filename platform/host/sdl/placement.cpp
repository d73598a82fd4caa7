// The placement rule of the screen in the host window (see placement.h).
#include "placement.h"

#include <algorithm>

#include "host/host.h"

namespace host::sdl {
namespace {

constexpr int least_height_percent = 80;

// The screen coordinate of window coordinate v along an axis where `length` window
// pixels show `screen` screen pixels from `start` on: the pixel whose area holds the
// centre of window pixel v.
int to_screen(int v, int start, int length, int screen) {
    long long centre = 2LL * (v - start) + 1;  // in half window pixels
    long long at = centre * screen / (2LL * length);
    if (centre < 0) at = -1;
    return int(std::clamp<long long>(at, 0, screen - 1));
}

}  // namespace

Placement place_screen(int window_width, int window_height) {
    Placement p;
    int whole = std::min(window_width / screen_width, window_height / screen_height);
    if (whole >= 1 && whole * screen_height * 100 >= least_height_percent * window_height) {
        p.width = whole * screen_width;
        p.height = whole * screen_height;
    } else if (window_width * screen_height <= window_height * screen_width) {
        p.width = window_width;  // the width limits
        p.height = int((long long)window_width * screen_height / screen_width);
        p.smooth = true;
    } else {
        p.height = window_height;
        p.width = int((long long)window_height * screen_width / screen_height);
        p.smooth = true;
    }
    p.width = std::max(p.width, 1);
    p.height = std::max(p.height, 1);
    p.x = (window_width - p.width) / 2;
    p.y = (window_height - p.height) / 2;
    return p;
}

void window_to_screen(const Placement& placement, int x, int y, int& screen_x, int& screen_y) {
    screen_x = to_screen(x, placement.x, placement.width, screen_width);
    screen_y = to_screen(y, placement.y, placement.height, screen_height);
}

}  // namespace host::sdl
