// The mixer behind the host's audio thread: the effect voices, then the music, added
// into one stereo block and clipped to -1..1.
#include "winmm/mixer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "host/host.h"
#include "kernel/diagnostics.h"
#include "winmm/effect_voice.h"

namespace winmm::mixer {
namespace {

using Clock = std::chrono::steady_clock;

// A pull this recent means the host's device is playing: a fade out will be heard.
constexpr auto playing_recently = std::chrono::milliseconds(100);
constexpr auto longest_fade_wait = std::chrono::milliseconds(100);

struct Mixer {
    std::mutex mutex;  // guards everything below against the audio thread
    std::condition_variable pulled;
    EffectVoice effect;
    EffectVoice fading;  // the effect before, fading out under the new one
    MusicStream music{sample_rate};
    Clock::time_point last_pull{};
    bool paused = false;  // the last pull reported silence: the host stopped pulling
    bool opened = false;
    std::once_flag open_once;
};

// Never destroyed: the host's audio thread may still pull during process exit.
Mixer& state() {
    static Mixer* mixer = new Mixer;
    return *mixer;
}

bool pull(float* stereo, int frames, void*) {
    Mixer& m = state();
    std::lock_guard lock(m.mutex);
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    m.last_pull = Clock::now();
    m.fading.mix(stereo, frames, effect_level);
    m.effect.mix(stereo, frames, effect_level);
    m.music.render(stereo, frames, m.last_pull);
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
    m.pulled.notify_all();
    m.paused = !m.effect.sounding() && !m.fading.sounding() && m.music.silent();
    return !m.paused;
}

// Called without the mixer's lock: the host takes its own lock, which it holds while
// pulling.
void wake_device(bool wake) {
    if (wake) host::audio_resume();
}

}  // namespace

bool open_device() {
    Mixer& m = state();
    std::call_once(m.open_once, [&] {
        m.opened = host::audio_open(sample_rate, pull, nullptr);
        if (!m.opened) kernel::log_line("sound is off: no audio device could be opened", kernel::Also::Stderr);
    });
    return m.opened;
}

void play_effect(std::shared_ptr<const WaveSound> sound, bool loop) {
    Mixer& m = state();
    std::shared_ptr<const WaveSound> released;  // freed here, outside the audio thread
    bool wake;
    {
        std::lock_guard lock(m.mutex);
        released = m.fading.take_sound();
        std::swap(m.fading, m.effect);
        m.fading.fade_out();
        m.effect.start(std::move(sound), loop);
        wake = m.paused && m.effect.sounding();
        if (wake) m.paused = false;
    }
    wake_device(wake);
}

void attach_synth(fluid_synth_t* synth) {
    Mixer& m = state();
    bool wake;
    {
        std::lock_guard lock(m.mutex);
        wake = m.music.set_synth(synth) && m.paused;
        if (wake) m.paused = false;
    }
    wake_device(wake);
}

void detach_synth() {
    Mixer& m = state();
    std::unique_lock lock(m.mutex);
    if (!m.music.silent() && !m.paused && Clock::now() - m.last_pull < playing_recently) {
        m.music.fade_out();
        m.pulled.wait_for(lock, longest_fade_wait, [&] { return m.music.faded(); });
    }
    m.music.set_synth(nullptr);
}

bool has_synth() {
    Mixer& m = state();
    std::lock_guard lock(m.mutex);
    return m.music.has_synth();
}

void send_midi(uint32_t message, Clock::time_point at, bool timed) {
    Mixer& m = state();
    bool wake = m.music.queue(message, at, timed);
    if (wake) {
        std::lock_guard lock(m.mutex);
        wake = m.paused;
        m.paused = false;
    }
    wake_device(wake);
}

MusicStream::Stats music_stats() { return state().music.stats(); }

}  // namespace winmm::mixer
