// Implements: host::audio_open and host::audio_resume for the headless host. Without a
// capture there is no audio thread: a test pulls samples from the layer's mixer with
// render_audio to hear exactly what would have been played. With capture_audio on, a
// thread pulls 512 frames every 512 / 48000 s of real time, as a sound card does, and
// keeps what it pulled; it sleeps while the mixer is silent (the device paused).
// fail_audio makes the device missing for the next audio_open.
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "headless.h"
#include "host/host.h"

namespace host {
namespace {

constexpr int capture_block = 512;
constexpr size_t capture_limit = size_t(48000) * 2 * 120;  // two minutes of stereo

struct AudioSink {
    std::mutex mutex;
    std::condition_variable changed;
    AudioPull pull = nullptr;
    void* user = nullptr;
    int sample_rate = 0;
    bool missing = false;  // fail_audio
    bool paused = false;
    int pauses = 0;
    bool capturing = false;
    std::thread capture;
    std::vector<float> captured;
};
// Never destroyed: the layer's threads may still resume it during process exit.
AudioSink& sink() {
    static AudioSink* s = new AudioSink;
    return *s;
}

void run_capture() {
    using Clock = std::chrono::steady_clock;
    pthread_setname_np(pthread_self(), "audio-capture");
    AudioSink& s = sink();
    std::vector<float> block(2 * capture_block);
    std::unique_lock lock(s.mutex);
    const auto period = std::chrono::duration<double>(double(capture_block) / s.sample_rate);
    auto due = Clock::now();
    while (s.capturing) {
        if (s.paused) {
            s.changed.wait(lock);
            due = Clock::now();
            continue;
        }
        if (!s.pull(block.data(), capture_block, s.user)) {
            s.paused = true;
            ++s.pauses;
        }
        if (s.captured.size() < capture_limit) s.captured.insert(s.captured.end(), block.begin(), block.end());
        due += std::chrono::duration_cast<Clock::duration>(period);
        s.changed.wait_until(lock, due, [&] { return !s.capturing; });
    }
}

}  // namespace

bool audio_open(int sample_rate, AudioPull pull, void* user) {
    std::lock_guard lock(sink().mutex);
    if (sink().missing) return false;
    sink().pull = pull;
    sink().user = user;
    sink().sample_rate = sample_rate;
    return true;
}

void audio_resume() {
    std::lock_guard lock(sink().mutex);
    sink().paused = false;
    sink().changed.notify_all();
}

}  // namespace host

namespace headless {

bool render_audio(float* stereo, int frames) {
    std::lock_guard lock(host::sink().mutex);
    if (!host::sink().pull) return false;
    host::sink().pull(stereo, frames, host::sink().user);
    return true;
}

void capture_audio(bool on) {
    host::AudioSink& s = host::sink();
    std::unique_lock lock(s.mutex);
    if (on == s.capturing || (on && !s.pull)) return;
    s.capturing = on;
    s.changed.notify_all();
    if (on) {
        s.captured.clear();
        s.paused = false;
        s.capture = std::thread(host::run_capture);
        return;
    }
    lock.unlock();
    s.capture.join();
}

std::vector<float> captured_audio() {
    std::lock_guard lock(host::sink().mutex);
    return host::sink().captured;
}

bool audio_paused() {
    std::lock_guard lock(host::sink().mutex);
    return host::sink().paused;
}

int audio_pauses() {
    std::lock_guard lock(host::sink().mutex);
    return host::sink().pauses;
}

void fail_audio(bool on) {
    std::lock_guard lock(host::sink().mutex);
    host::sink().missing = on;
}

}  // namespace headless
