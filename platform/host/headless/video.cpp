// Headless video: the presented frame kept in memory for tests, written out as a PPM
// on request, and while a test asks, every presented frame with its time. The refresh
// rate is 60 Hz unless a test sets another. The host window's minimised state is only
// remembered.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "headless_state.h"

namespace headless {
namespace {

// Everything a test can see or change about the headless screen. reset_video assigns a fresh
// value, so the initializers here are the reset state, and a new field needs one too.
struct VideoState {
    std::vector<uint32_t> frame = std::vector<uint32_t>(host::screen_width * host::screen_height, 0);
    // Also tells present that nothing was shown since the reset: at 0 it copies the full frame,
    // whatever the changes say.
    int frames = 0;
    int refresh_hz = 60;
    bool recording = false;
    FrameArea recorded_area;
    std::vector<PresentedFrame> recorded;
    bool minimized = false;
    int restores = 0;
};

VideoState& video() {
    static VideoState instance;
    return instance;
}

}  // namespace

uint32_t pixel(int x, int y) {
    // Off-screen points read as 0, the same as a black pixel or one not yet drawn.
    if (x < 0 || y < 0 || x >= host::screen_width || y >= host::screen_height) return 0;
    return video().frame[size_t(y) * host::screen_width + size_t(x)];
}

const std::vector<uint32_t>& framebuffer() { return video().frame; }

int frames_presented() { return video().frames; }

void set_refresh_rate(int hz) { video().refresh_hz = hz; }

void record_frames(bool on, FrameArea area) {
    video().recording = on;
    video().recorded_area = area;
    // Only turning recording on empties the list, so a test can stop it and still read what was
    // kept.
    if (on) video().recorded.clear();
}

const std::vector<PresentedFrame>& recorded_frames() { return video().recorded; }

bool write_frame(const std::string& path) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    fprintf(file, "P6\n%d %d\n255\n", host::screen_width, host::screen_height);
    std::vector<unsigned char> row(size_t(host::screen_width) * 3);
    bool ok = true;
    for (int y = 0; y < host::screen_height && ok; ++y) {
        for (int x = 0; x < host::screen_width; ++x) {
            // The top byte is dropped: 0x00123456 becomes the bytes 12 34 56, the red, green, blue
            // order PPM wants.
            uint32_t p = pixel(x, y);
            row[size_t(x) * 3] = (p >> 16) & 0xFF;
            row[size_t(x) * 3 + 1] = (p >> 8) & 0xFF;
            row[size_t(x) * 3 + 2] = p & 0xFF;
        }
        ok = fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return fclose(file) == 0 && ok;
}

bool window_minimized() { return video().minimized; }

int window_restores() { return video().restores; }

void reset_video() { video() = VideoState{}; }

}  // namespace headless

namespace host {

// Copies the changed part of each tile; the first frame after a reset whole.
void present(const Frame& frame) {
    // Taken before the copying, so a recorded time is that of the call and not of the work below.
    auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
    auto& v = headless::video();
    const bool whole = !frame.changes || v.frames == 0;
    for (int tile = 0; tile < tiles_across * tiles_down; ++tile) {
        TileChange part{0, 0, tile_width, tile_height};
        if (!whole) part = frame.changes[tile];
        // Tiles count row by row, 50 to a row: tile 51 is column 1, row 1, so its corner is at x
        // 16, y 8.
        const int left = tile % tiles_across * tile_width + part.left, top = tile / tiles_across * tile_height;
        // The source row steps by the frame's stride, the kept one by screen_width. A part with
        // right below left would give a negative width, which as a size_t would be huge, hence the
        // max with 0.
        for (int y = top + part.top; y < std::min(top + part.bottom, screen_height); ++y)
            memcpy(&v.frame[size_t(y) * screen_width + left], frame.pixels + size_t(y) * size_t(frame.stride) + left,
                   size_t(std::max(part.right - part.left, 0)) * sizeof(uint32_t));
    }
    ++v.frames;
    if (v.recording) {
        auto time_us = std::chrono::duration_cast<std::chrono::microseconds>(since_boot).count();
        const headless::FrameArea& a = v.recorded_area;
        headless::PresentedFrame& kept = v.recorded.emplace_back();
        kept.time_us = uint64_t(time_us);
        // Rows are appended without gaps, so the area's pixel (x, y) is at y * a.width + x.
        for (int y = a.y; y < a.y + a.height; ++y)
            kept.pixels.insert(kept.pixels.end(), v.frame.begin() + y * screen_width + a.x,
                               v.frame.begin() + y * screen_width + a.x + a.width);
    }
}

int refresh_rate_hz() { return headless::video().refresh_hz; }

void minimize_window() { headless::video().minimized = true; }

void restore_window() {
    headless::video().minimized = false;
    // Counts calls, including those made while the window was not minimised.
    ++headless::video().restores;
}

}  // namespace host
