// The SDL host's present of a changed 800 x 600 frame (texture upload and render).
// Needs a display (for example Xvfb); without one it reports an error and skips.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/host.h"

namespace {

void BM_SdlPresent_changed_frame(benchmark::State& state) {
    static bool started = host::start();
    if (!started) {
        state.SkipWithError("no display for the SDL host");
        return;
    }
    std::vector<uint32_t> pixels(800 * 600);
    uint32_t shade = 0;
    for (auto _ : state) {
        pixels[(shade * 7919) % pixels.size()] = shade;
        ++shade;
        host::present({pixels.data(), 800, 600, 800});
    }
}
BENCHMARK(BM_SdlPresent_changed_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
