// Presenting a changed 800 x 600 frame in a window covering the display, two ways: the
// SDL host's own path (the CPU scales into the window surface, only the changed parts), and,
// for comparison, SDL's accelerated renderer (texture upload, scaled copy, present).
// Each iteration changes every row (a new page) or the page's rows, or colours the next
// 2501 points of a breadth-first fill of the page (a fill step: a thin ring grows).
// Needs a display (for example Xvfb at 800x600 and at 1920x1080); without one it skips.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "host/host.h"
#include "host/sdl/placement.h"

namespace {

constexpr int page_top = 70, page_rows = 460;

bool start_full_screen() {
    static bool started = host::start() && host::set_fullscreen(true);
    return started;
}

// Changes rows [first, first + count) of the frame for iteration `step`.
void change(std::vector<uint32_t>& pixels, int first, int count, uint32_t step) {
    for (int y = first; y < first + count; ++y)
        for (int x = 70; x < 730; ++x) pixels[size_t(y) * 800 + x] = (step * 0x010305u + uint32_t(x)) & 0xFFFFFF;
}

// The parts of the tiles that `change` changes, as the layer marks them.
std::array<host::TileChange, host::tiles_across * host::tiles_down> changed_tiles(int first, int count) {
    std::array<host::TileChange, host::tiles_across * host::tiles_down> changes{};
    for (int y = first; y < first + count; ++y)
        for (int column = 70 / host::tile_width; column <= 729 / host::tile_width; ++column) {
            const int left = column * host::tile_width, top = y % host::tile_height;
            changes[size_t(y / host::tile_height) * host::tiles_across + column].add(
                {uint8_t(std::max(70 - left, 0)), uint8_t(top), uint8_t(std::min(730 - left, host::tile_width)),
                 uint8_t(top + 1)});
        }
    return changes;
}

void present_host(benchmark::State& state, int first, int count) {
    if (!start_full_screen()) return state.SkipWithError("no display for the SDL host");
    std::vector<uint32_t> pixels(800 * 600);
    host::present({pixels.data(), 800, 600, 800});
    const auto changes = changed_tiles(first, count);
    uint32_t step = 0;
    for (auto _ : state) {
        change(pixels, first, count, ++step);
        host::present({pixels.data(), 800, 600, 800, changes.data()});
        SDL_PumpEvents();
    }
}

// A breadth-first fill over the 660 x 460 page at (70, 70) of the frame, from its centre,
// in two colours by turns: each step colours the next 2501 points, and marks them in the
// parts of their tiles, as the layer's page copy does.
struct FillSteps {
    std::vector<uint32_t>& pixels;
    std::deque<int> queue;
    uint32_t colour = 0x00FF8000;
    std::array<host::TileChange, host::tiles_across * host::tiles_down> changes{};

    uint32_t& at(int x, int y) { return pixels[size_t(y + page_top) * 800 + x + 70]; }
    void take(int x, int y) {
        if (x < 0 || x >= 660 || y < 0 || y >= page_rows || at(x, y) == colour) return;
        at(x, y) = colour;
        queue.push_back(y * 660 + x);
        const int sx = x + 70, sy = y + page_top;
        const auto left = uint8_t(sx % host::tile_width), top = uint8_t(sy % host::tile_height);
        changes[size_t(sy / host::tile_height) * host::tiles_across + sx / host::tile_width].add(
            {left, top, uint8_t(left + 1), uint8_t(top + 1)});
    }
    void step() {
        for (int n = 0; n < 2501; ++n) {
            if (queue.empty()) {
                colour ^= 0x00FFFFFF;
                take(330, 230);
            }
            int x = queue.front() % 660, y = queue.front() / 660;
            queue.pop_front();
            take(x, y - 1), take(x, y + 1), take(x - 1, y), take(x + 1, y);
        }
    }
};

void BM_HostPresent_fill_step(benchmark::State& state) {
    if (!start_full_screen()) return state.SkipWithError("no display for the SDL host");
    std::vector<uint32_t> pixels(800 * 600);
    host::present({pixels.data(), 800, 600, 800});
    FillSteps fill{pixels, {}};
    for (auto _ : state) {
        fill.step();
        host::present({pixels.data(), 800, 600, 800, fill.changes.data()});
        fill.changes.fill({});
        SDL_PumpEvents();
    }
}

void present_accelerated(benchmark::State& state, int first, int count) {
    if (!start_full_screen()) return state.SkipWithError("no display for the SDL host");
    SDL_Rect bounds;
    SDL_GetDisplayBounds(0, &bounds);
    SDL_Window* window = SDL_CreateWindow("accelerated", bounds.x, bounds.y, bounds.w, bounds.h, SDL_WINDOW_BORDERLESS);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return state.SkipWithError("no accelerated renderer");
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    host::sdl::Placement p = host::sdl::place_screen(bounds.w, bounds.h);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 800, 600);
    SDL_SetTextureScaleMode(texture, p.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Rect target{p.x, p.y, p.width, p.height};
    std::vector<uint32_t> pixels(800 * 600);
    uint32_t step = 0;
    for (auto _ : state) {
        change(pixels, first, count, ++step);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 800 * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        SDL_RenderPresent(renderer);
        SDL_PumpEvents();
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void BM_HostPresent_whole_frame(benchmark::State& state) { present_host(state, 0, 600); }
void BM_HostPresent_page_rows(benchmark::State& state) { present_host(state, page_top, page_rows); }
void BM_AcceleratedPresent_whole_frame(benchmark::State& state) { present_accelerated(state, 0, 600); }
void BM_AcceleratedPresent_page_rows(benchmark::State& state) { present_accelerated(state, page_top, page_rows); }
BENCHMARK(BM_HostPresent_whole_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostPresent_page_rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostPresent_fill_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AcceleratedPresent_whole_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AcceleratedPresent_page_rows)->Unit(benchmark::kMicrosecond);

}  // namespace
