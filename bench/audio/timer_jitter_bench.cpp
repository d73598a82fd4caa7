// Measures the multimedia timer at the sequencer's 1 ms period: how late each callback
// runs after its deadline (the jitter a song hears), and the cost of a MIDI message into
// the synthesiser. Prints percentiles; it asserts nothing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "win32.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int callbacks = 3000;

struct Run {
    Clock::time_point start;
    std::vector<double> lateness_us;
    std::atomic<bool> done{false};
};

void CALLBACK on_timer(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* run = reinterpret_cast<Run*>(user);
    auto now = Clock::now();
    size_t k = run->lateness_us.size() + 1;  // callback k was due k periods after the start
    auto due = run->start + std::chrono::milliseconds(k);
    run->lateness_us.push_back(std::chrono::duration<double, std::micro>(now - due).count());
    if (run->lateness_us.size() == callbacks) {
        timeKillEvent(id);
        run->done = true;
    }
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[size_t(p * double(values.size() - 1))];
}

void CALLBACK on_warm_up(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    reinterpret_cast<std::atomic<bool>*>(user)->store(true);
}

void measure_timer() {
    // The first timer starts the timer thread; start the measured one after that.
    std::atomic<bool> warm{false};
    timeSetEvent(1, 0, on_warm_up, DWORD_PTR(&warm), TIME_ONESHOT);
    while (!warm) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Run run;
    run.lateness_us.reserve(callbacks);
    timeBeginPeriod(1);
    run.start = Clock::now();
    timeSetEvent(1, 0, on_timer, DWORD_PTR(&run), TIME_PERIODIC);
    while (!run.done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    timeEndPeriod(1);
    const auto& l = run.lateness_us;
    std::printf("timer 1 ms, %d callbacks: lateness after deadline p50 %.0f us, p99 %.0f us, max %.0f us\n", callbacks,
                percentile(l, 0.5), percentile(l, 0.99), *std::max_element(l.begin(), l.end()));
}

void measure_midi_message() {
    HMIDIOUT device;
    if (midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        std::printf("midi: no output device (no SoundFont?)\n");
        return;
    }
    constexpr int messages = 20000;
    auto start = Clock::now();
    for (int i = 0; i < messages; ++i) midiOutShortMsg(device, (i & 1 ? 0x80 : 0x90) | (60 + i % 24) << 8 | 0x40 << 16);
    double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / messages;
    std::printf("midiOutShortMsg (note on/off into the synthesiser): %.2f us per message\n", us);
    midiOutClose(device);
}

}  // namespace

int main() {
    measure_timer();
    measure_midi_message();
}
