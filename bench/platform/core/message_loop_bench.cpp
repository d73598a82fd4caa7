// What the message loop costs: PeekMessageA on an empty queue, with and without a
// window and a running timer (the flood fill calls it once per filled pixel), and the
// processor time a program idling in GetMessageA uses with a 50 ms timer running.
// Built twice: on the headless host, and on the SDL host with SDL's dummy video driver.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

#include "host/host.h"
#include "win32.h"

namespace {

LRESULT CALLBACK quiet(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND make_window() {
    static HWND hwnd = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = quiet;
        wc.lpszClassName = "BenchWindow";
        RegisterClassA(&wc);
        HWND created = CreateWindowExA(0, "BenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                       nullptr, nullptr, nullptr);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        return created;
    }();
    return hwnd;
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void peek_empty_queue(benchmark::State& state) {
    MSG msg;
    for (auto _ : state) benchmark::DoNotOptimize(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}
BENCHMARK(peek_empty_queue);

// As in the flood fill: a full-screen window and the program's 50 ms timer exist.
void peek_with_window_and_timer(benchmark::State& state) {
    HWND hwnd = make_window();
    SetTimer(hwnd, 1, 50, nullptr);
    MSG msg;
    for (auto _ : state) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    KillTimer(hwnd, 1);
}
BENCHMARK(peek_with_window_and_timer);

// One second in GetMessageA with a 50 ms timer: the processor time used, in percent
// of one core. The headless host ends a program that has waited ten seconds with only
// timers to wake it (a test that would hang), so each measured second starts with a
// wake, as input would; repeated runs add up to more than ten seconds.
void idle_get_message(benchmark::State& state) {
    HWND hwnd = make_window();
    for (auto _ : state) {
        host::wake();
        SetTimer(hwnd, 2, 50, nullptr);
        DWORD start = timeGetTime();
        double cpu_start = cpu_seconds();
        int timers = 0;
        MSG msg;
        while (timeGetTime() - start < 1000 && GetMessageA(&msg, nullptr, 0, 0)) {
            if (msg.message == WM_TIMER) ++timers;
            DispatchMessageA(&msg);
        }
        double cpu = cpu_seconds() - cpu_start;
        KillTimer(hwnd, 2);
        state.counters["cpu_percent"] = 100.0 * cpu / ((timeGetTime() - start) / 1000.0);
        state.counters["timer_messages"] = timers;
    }
}
BENCHMARK(idle_get_message)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // for the SDL build; a display is not needed
    if (!host::start()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
