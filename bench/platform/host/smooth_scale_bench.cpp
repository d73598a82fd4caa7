// The SDL host's smooth scaler alone, without a display: the whole screen, and the
// rectangles a present of one fill step redraws (a thin diamond ring around the page's
// centre, each row of 16 x 8 tiles giving one rectangle per run of tiles it crosses).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "host/host.h"
#include "host/sdl/smooth_scale.h"

namespace {

struct Area {
    int left, top, right, bottom;  // screen pixels
};

// The ring of page pixels 200 to 203 steps from the page's centre (330, 230) + (70, 70),
// as the bounding rectangles of its pixels in each run of neighbouring tiles of a band.
std::vector<Area> ring_areas() {
    std::vector<Area> areas;
    for (int band = 0; band < host::tiles_down; ++band) {
        std::vector<Area> tiles(host::tiles_across, Area{host::screen_width, host::screen_height, 0, 0});
        for (int y = band * host::tile_height; y < (band + 1) * host::tile_height; ++y)
            for (int x = 70; x < 730; ++x) {
                int steps = std::abs(x - 400) + std::abs(y - 300);
                if (y < 70 || y >= 530 || steps < 200 || steps >= 203) continue;
                Area& a = tiles[size_t(x / host::tile_width)];
                a = {std::min(a.left, x), std::min(a.top, y), std::max(a.right, x + 1), std::max(a.bottom, y + 1)};
            }
        for (int t = 0; t < host::tiles_across; ++t) {
            Area run{host::screen_width, host::screen_height, 0, 0};
            for (; t < host::tiles_across && tiles[size_t(t)].right > 0; ++t) {
                const Area& a = tiles[size_t(t)];
                run = {std::min(run.left, a.left), std::min(run.top, a.top), std::max(run.right, a.right),
                       std::max(run.bottom, a.bottom)};
            }
            if (run.right > 0) areas.push_back(run);
        }
    }
    return areas;
}

std::vector<uint32_t> screen() {
    std::vector<uint32_t> pixels(size_t(host::screen_width) * host::screen_height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) & 0x00FFFFFF;
    return pixels;
}

void BM_SmoothScale_whole(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const std::vector<uint32_t> source = screen();
    std::vector<uint32_t> target(size_t(width) * height);
    host::sdl::SmoothScale scale(width, height);
    for (auto _ : state) {
        scale.area(source.data(), host::screen_width, target.data(), width, 0, 0, width, height);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_SmoothScale_fill_step(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const std::vector<uint32_t> source = screen();
    std::vector<uint32_t> target(size_t(width) * height);
    host::sdl::SmoothScale scale(width, height);
    const std::vector<Area> areas = ring_areas();
    long pixels = 0;
    for (auto _ : state) {
        for (const Area& a : areas) {
            int left = 0, top = 0, right = 0, bottom = 0;
            scale.target_columns(a.left, a.right, left, right);
            scale.target_rows(a.top, a.bottom, top, bottom);
            scale.area(source.data(), host::screen_width, target.data(), width, left, top, right, bottom);
            pixels += long(right - left) * (bottom - top);
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.counters["areas"] = double(areas.size());
    state.counters["target_pixels"] = double(pixels) / double(state.iterations());
}

BENCHMARK(BM_SmoothScale_whole)->Args({1024, 768})->Args({1440, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmoothScale_fill_step)->Args({1024, 768})->Args({1440, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace
