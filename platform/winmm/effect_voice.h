// One voice of the effects: a sound already at the mixer's rate, once or looped, that
// fades in over `fade_frames` when it starts and out over as many when it is stopped,
// so that neither starting nor stopping makes a click. A one-shot sound plays to its
// own end. The voice never releases its sound: that happens where it is replaced,
// outside the audio thread.
#pragma once

#include <memory>

#include "winmm/wave_image.h"

namespace winmm {

class EffectVoice {
public:
    static constexpr int fade_frames = 144;  // 3 ms at 48 kHz

    void start(std::shared_ptr<const WaveSound> sound, bool loop);
    void fade_out() { falling_ = true; }
    bool sounding() const { return sounding_; }
    // Hands the sound over, so that the caller releases it.
    std::shared_ptr<const WaveSound> take_sound() { return std::move(sound_); }

    // Adds the voice, times level, to interleaved stereo out.
    void mix(float* out, int frames, float level);

private:
    std::shared_ptr<const WaveSound> sound_;
    bool loop_ = false;
    bool sounding_ = false;
    bool falling_ = false;
    size_t position_ = 0;  // next frame of the sound
    int gain_step_ = 0;    // 0 (silent) to fade_frames (full)
};

}  // namespace winmm
