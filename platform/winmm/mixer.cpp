// Mixes the effect voice and the synthesiser for the host's audio thread. The effect is
// resampled to the mixer rate by linear interpolation; a looped effect wraps around its
// end with the interpolation continuing into its first frame, so the loop has no seam.
#include "winmm/mixer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

#include "host/host.h"

namespace winmm::mixer {
namespace {

struct EffectVoice {
    // Kept after a one-shot sound ends, so that the audio thread never frees it.
    std::shared_ptr<const WaveSound> sound;
    bool playing = false;
    bool loop = false;
    double position = 0;  // in source frames
};

struct Mixer {
    std::mutex mutex;  // guards voice and synth against the audio thread
    EffectVoice voice;
    fluid_synth_t* synth = nullptr;
    std::once_flag opened;
};

// Never destroyed: the host's audio thread may still pull during process exit.
Mixer& state() {
    static Mixer* mixer = new Mixer;
    return *mixer;
}

// Adds the voice to out; stops the voice when a one-shot sound has played through.
void mix_voice(EffectVoice& voice, float* out, int frames) {
    const WaveSound& sound = *voice.sound;
    const size_t count = sound.frame_count();
    const double step = double(sound.sample_rate) / sample_rate;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= double(count)) {
            if (!voice.loop || count == 0) {
                voice.playing = false;
                return;
            }
            voice.position -= double(count);
        }
        size_t at = size_t(voice.position);
        double fraction = voice.position - double(at);
        size_t next = at + 1;
        bool has_next = next < count || voice.loop;
        if (next >= count) next = 0;
        for (int side = 0; side < 2; ++side) {
            float a = sound.frames[2 * at + side];
            float b = has_next ? sound.frames[2 * next + side] : 0.0f;
            out[2 * i + side] += float(a + (b - a) * fraction);
        }
        voice.position += step;
    }
}

// What the host's audio thread pulls: the synthesiser, then the effect added on top,
// clipped to -1..1, as interleaved stereo.
void pull(float* stereo, int frames, void*) {
    Mixer& m = state();
    std::lock_guard lock(m.mutex);
    if (m.synth) {
        fluid_synth_write_float(m.synth, frames, stereo, 0, 2, stereo, 1, 2);
    } else {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
    }
    if (m.voice.playing) mix_voice(m.voice, stereo, frames);
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace

void open_device() {
    std::call_once(state().opened, [] { host::audio_open(sample_rate, pull, nullptr); });
}

void play_effect(std::shared_ptr<const WaveSound> sound, bool loop) {
    Mixer& m = state();
    std::lock_guard lock(m.mutex);
    m.voice.sound.swap(sound);
    m.voice.playing = m.voice.sound != nullptr;
    m.voice.loop = loop;
    m.voice.position = 0;
    // The previous sound is released here, outside the audio thread.
}

void attach_synth(fluid_synth_t* synth) {
    Mixer& m = state();
    std::lock_guard lock(m.mutex);
    m.synth = synth;
}

}  // namespace winmm::mixer
