// The screen surface and its presentation through the host.
#include "gdi/screen.h"

#include <algorithm>
#include <vector>

#include "host/host.h"

namespace gdi {
namespace {

std::vector<uint32_t>& pixels() {
    static std::vector<uint32_t> screen(host::screen_width * host::screen_height, 0);
    return screen;
}

bool changed = true;

}  // namespace

uint32_t* screen_pixels() { return pixels().data(); }

int screen_stride() { return host::screen_width; }

void mark_screen_changed(const RECT& area) {
    if (area.right > area.left && area.bottom > area.top) changed = true;
}

bool present_screen_if_changed() {
    if (!changed) return false;
    changed = false;
    host::present({pixels().data(), host::screen_width, host::screen_height, host::screen_width});
    return true;
}

}  // namespace gdi
