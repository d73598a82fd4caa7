// The fill and the clear on the headless host, drawing included: the fill's own cost per
// point (with its one PeekMessageA), the pace of a full-page fill and a full clear,
// which the waits for the next 15.625 ms clock tick set, and their processor time.
#include <benchmark/benchmark.h>

#include "page/animation_pace.h"
#include "page/clear_animation.h"
#include "page/flood_fill.h"
#include "page/page_buffers.h"
#include "tests/page/page_test_support.h"

namespace {

constexpr int SMALL_REGION = 2400;  // below the 2501 points of a redraw: no tick wait

SteppingWindow& Window()
{
    static SteppingWindow* window = [] {
        StartPageProgram();
        return new SteppingWindow;
    }();
    return *window;
}

void DrawSmallRegion()
{
    MakeUniformPage(LINE_INDEX);
    for (int k = 0; k < SMALL_REGION; ++k)
        PixelAt(10 + k % 600, 10 + k / 600) = BLANK_INDEX;
}

// Fills the region at (x, y) once per iteration, in two colours by turns.
void FillInTurns(benchmark::State& state, int x, int y, int points)
{
    int colour = 1;
    for (auto _ : state) {
        FloodFill(x, y, colour);
        colour = colour == 1 ? 2 : 1;
    }
    state.SetItemsProcessed(state.iterations() * points);
}

// One fill of a region without a redraw: its points, one final DrawPage, one empty
// PeekMessageA per point.
void BM_FillSmallRegion(benchmark::State& state)
{
    Window();
    DrawSmallRegion();
    FillInTurns(state, 10, 10, SMALL_REGION + 1);
}

// The same with a message waiting at every point: PeekMessageA, TranslateMessage and
// DispatchMessageA of one message per point.
void BM_FillSmallRegionWithMessages(benchmark::State& state)
{
    SteppingWindow& window = Window();
    DrawSmallRegion();
    int colour = 1;
    for (auto _ : state) {
        window.Run([&] { FloodFill(10, 10, colour); }, [](int) {});
        colour = colour == 1 ? 2 : 1;
    }
    state.SetItemsProcessed(state.iterations() * (SMALL_REGION + 1));
}

void BM_DrawPage(benchmark::State& state)
{
    Window();
    MakeUniformPage(BLANK_INDEX);
    for (auto _ : state)
        DrawPageOnMainWindow();
}

void BM_PeekMessageEmptyQueue(benchmark::State& state)
{
    Window();
    for (auto _ : state)
        DispatchOneMessage();
}

// Counts the redraws of a fill or the frames of a clear and how many clock ticks each
// took: one tick per step means the tick waits, not our code, set the pace.
struct Pace {
    int steps = 0;
    int ticks = 0;
    int overruns = 0;  // steps that took more than one tick
    DWORD last = 0;

    void Start() { last = GetTickCount(); }
    void Step()
    {
        const DWORD now = GetTickCount();
        const int passed = int(((now - last) * 64 + 500) / 1000);  // in 15.625 ms ticks, rounded
        ++steps;
        ticks += passed;
        overruns += passed > 1;
        last = now;
    }
    void Report(benchmark::State& state, const char* name) const
    {
        state.counters[name] = steps;
        state.counters["ticks"] = ticks;
        state.counters["overruns"] = overruns;
    }
};

void BM_FullPageFill(benchmark::State& state)
{
    SteppingWindow& window = Window();
    MakeUniformPage(BLANK_INDEX);
    int colour = 1;
    Pace pace;
    for (auto _ : state) {
        pace = Pace();
        pace.Start();
        window.DrawnSinceLastLook();
        window.Run([&] { FloodFill(330, 230, colour); }, [&](int) {
            if (window.DrawnSinceLastLook())
                pace.Step();
        });
        colour = colour == 1 ? 2 : 1;
    }
    state.SetItemsProcessed(state.iterations() * (PAGE_BYTES + 1));
    pace.Report(state, "redraws");
}

// The processor time of a full-page fill and a full clear as the program runs them,
// with no messages waiting: the CPU column. Their pace is the clock's, so the time
// column is about 1.9 s and 1.5 s; the waits for the tick sleep.
void BM_FullPageFillAlone(benchmark::State& state)
{
    Window();
    MakeUniformPage(BLANK_INDEX);
    FillInTurns(state, 330, 230, PAGE_BYTES + 1);
}

void BM_FullClearAlone(benchmark::State& state)
{
    Window();
    MakeUniformPage(7);
    for (auto _ : state)
        ClearAnimation();
    state.SetItemsProcessed(state.iterations() * PAGE_BYTES);
}

void BM_FullClear(benchmark::State& state)
{
    SteppingWindow& window = Window();
    MakeUniformPage(7);
    Pace pace;
    for (auto _ : state) {
        pace = Pace();
        pace.Start();
        window.Run([] { ClearAnimation(); }, [&](int) { pace.Step(); });
    }
    state.SetItemsProcessed(state.iterations() * PAGE_BYTES);
    pace.Report(state, "frames");
}

}  // namespace

BENCHMARK(BM_PeekMessageEmptyQueue);
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillSmallRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillSmallRegionWithMessages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPageFill)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FullClear)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FullPageFillAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FullClearAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
