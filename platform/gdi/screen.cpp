// The screen surface and its presentation through the host, with overlays on top.
#include "gdi/screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "host/host.h"
#include "kernel/clock.h"

namespace gdi {
namespace {

// Keeps the screen's pixels in one static buffer, lets drawing code write there directly, and
// hands the result to the host no more often than the display refreshes. Drawing code must mark
// what it touched: a mark widens the changed part of each tile it crosses, sets `changed` and
// advances the draw count. The wait code then calls present_screen_when_due, which passes on the
// frame and its tile changes once a refresh period has gone by, then clears both. Overlays are
// copied over a second buffer, so the surface itself never holds them.
constexpr int width = host::screen_width, height = host::screen_height;

std::vector<uint32_t>& pixels() {
    static std::vector<uint32_t> screen(width * height, 0);
    return screen;
}

// The pixels are borrowed and must stay alive until remove_overlay. Their rows are packed at the
// width of `area`, which may hang off the screen.
struct Overlay {
    const uint32_t* pixels;
    RECT area;
};
std::vector<Overlay> overlays;

// What was drawn on each tile since the last present (a host takes its first frame whole).
std::array<host::TileChange, host::tiles_across * host::tiles_down> changes{};
bool changed = false;  // nothing is shown before something is drawn (the window comes with the first frame)
uint64_t draws = 0;
uint64_t last_present_us = 0;
uint64_t refresh_us = 0;  // the display's refresh period, asked at each present

// Marks rows [part_top, part_bottom) of the tiles of row `band` that screen columns
// [left, right) cross.
void mark_band(int band, int part_top, int part_bottom, int left, int right) {
    host::TileChange* tiles = &changes[size_t(band) * host::tiles_across];
    // `right` is exclusive, hence the - 1: with tiles 16 wide, right = 32 ends in column 1, and
    // right = 33 in column 2.
    for (int column = left / host::tile_width; column <= (right - 1) / host::tile_width; ++column) {
        const int tile_left = column * host::tile_width;
        // The edges are relative to the tile and stored as bytes, so a tile side must not exceed
        // 255.
        tiles[column].add({uint8_t(std::max(left - tile_left, 0)), uint8_t(part_top),
                           uint8_t(std::min(right - tile_left, host::tile_width)), uint8_t(part_bottom)});
    }
}

void present(const uint32_t* frame) {
    // Taken before the hand-over, so time spent in the host counts towards the refresh period.
    last_present_us = kernel::monotonic_us();
    host::present({frame, width, height, width, changes.data()});
    changes.fill(host::TileChange{});
}

void present_now() {
    int hz = host::refresh_rate_hz();
    // 60 Hz gives 16666 us; an unknown rate gives 0, which makes the next change due at once.
    refresh_us = hz > 0 ? 1000000u / unsigned(hz) : 0;
    changed = false;
    if (overlays.empty()) {
        present(pixels().data());
        return;
    }
    static std::vector<uint32_t> composed;
    composed = pixels();
    for (const Overlay& o : overlays) {
        // Only the on-screen part is copied: an overlay whose area starts at x = -10 skips the
        // first 10 pixels of each of its rows.
        RECT visible = intersect(o.area, RECT{0, 0, width, height});
        int overlay_width = o.area.right - o.area.left;
        for (int y = visible.top; y < visible.bottom; ++y)
            std::memcpy(&composed[size_t(y) * width + visible.left],
                        o.pixels + size_t(y - o.area.top) * overlay_width + (visible.left - o.area.left),
                        size_t(visible.right - visible.left) * 4);
    }
    present(composed.data());
}

}  // namespace

uint32_t* screen_pixels() { return pixels().data(); }

int screen_stride() { return width; }

void mark_screen_changed(const RECT& area) {
    RECT visible = intersect(area, RECT{0, 0, width, height});
    if (empty(visible)) return;
    changed = true;
    ++draws;
    for (int row = visible.top / host::tile_height; row <= (visible.bottom - 1) / host::tile_height; ++row) {
        const int top = row * host::tile_height;
        mark_band(row, std::max<int>(visible.top - top, 0), std::min<int>(visible.bottom - top, host::tile_height),
                  visible.left, visible.right);
    }
}

void mark_screen_run_changed(int y, int left, int right) {
    left = std::max(left, 0), right = std::min(right, width);
    if (y < 0 || y >= height || right <= left) return;
    changed = true;
    ++draws;
    mark_band(y / host::tile_height, y % host::tile_height, y % host::tile_height + 1, left, right);
}

uint64_t screen_draws() { return draws; }

void add_overlay(const uint32_t* overlay, const RECT& area) {
    overlays.push_back({overlay, area});
    mark_screen_changed(area);
}

void remove_overlay(const uint32_t* overlay) {
    for (const Overlay& o : overlays)
        if (o.pixels == overlay) mark_screen_changed(o.area);
    // Erased after the marking above, which still needs the areas.
    std::erase_if(overlays, [&](const Overlay& o) { return o.pixels == overlay; });
}

// UINT64_MAX keeps present_screen_when_due from presenting an unchanged screen.
uint64_t screen_present_due_us() { return changed ? last_present_us + refresh_us : UINT64_MAX; }

bool present_screen_when_due(uint64_t now_us) {
    if (now_us < screen_present_due_us()) return false;
    present_now();
    return true;
}

}  // namespace gdi
