// Presenting a changed 800 x 600 frame in a window covering the display, two ways: the
// SDL host's own path (the CPU scales into the window surface, only changed rows), and,
// for comparison, SDL's accelerated renderer (texture upload, scaled copy, present).
// Each iteration changes every row (a new page) or the page's rows (a fill step).
// Needs a display (for example Xvfb at 800x600 and at 1920x1080); without one it skips.
#include <SDL.h>
#include <benchmark/benchmark.h>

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

void present_host(benchmark::State& state, int first, int count) {
    if (!start_full_screen()) return state.SkipWithError("no display for the SDL host");
    std::vector<uint32_t> pixels(800 * 600);
    uint32_t step = 0;
    for (auto _ : state) {
        change(pixels, first, count, ++step);
        host::present({pixels.data(), 800, 600, 800});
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
BENCHMARK(BM_AcceleratedPresent_whole_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AcceleratedPresent_page_rows)->Unit(benchmark::kMicrosecond);

}  // namespace
