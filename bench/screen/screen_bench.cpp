// Cost of composing the two screens on the headless host: the colouring screen (frame,
// page, title, one copy) and the intro (7,500 tile copies, panel, pictures), and of the
// partial page refresh that the fill and the clear make every frame. The benchmarks run
// inside the program, once it shows the colouring screen.
#include <benchmark/benchmark.h>

#include "shell/app.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/screen.h"
#include "win32.h"

namespace {

template <typename Draw>
void OnMainWindow(benchmark::State& state, Draw draw)
{
    HDC hdc = GetDC(hwndMain);
    for (auto _ : state)
        draw(hdc);
    ReleaseDC(hwndMain, hdc);
}

void BM_PaintColouringScreen(benchmark::State& state)
{
    OnMainWindow(state, PaintColouringScreen);
}
BENCHMARK(BM_PaintColouringScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawIntroScreen(benchmark::State& state)
{
    OnMainWindow(state, DrawIntroScreen);
}
BENCHMARK(BM_DrawIntroScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawPage(benchmark::State& state)
{
    OnMainWindow(state, DrawPage);
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ScenarioDirectory directory;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [] { benchmark::RunSpecifiedBenchmarks(); },
    });
    benchmark::Shutdown();
    return 0;
}
