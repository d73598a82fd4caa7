/*
 * Adds one sound to a shared stereo mix, block by block: start resets the position and gain step,
 * and mix carries both on from call to call.
 */
#include "winmm/effect_voice.h"

namespace winmm {

void EffectVoice::start(std::shared_ptr<const WaveSound> sound, bool loop) {
    sound_ = std::move(sound);
    loop_ = loop;
    sounding_ = sound_ && sound_->frame_count() > 0;
    falling_ = false;
    position_ = 0;
    gain_step_ = 0;
}

void EffectVoice::mix(float* out, int frames, float level) {
    if (!sounding_) return;
    const WaveSound& sound = *sound_;
    const size_t count = sound.frame_count();
    const bool stereo = sound.channels == 2;
    for (int i = 0; i < frames; ++i) {
        // start does not let an empty sound play, so frame 0 exists after the wrap. Looping does
        // not fade in again.
        if (position_ >= count) {
            if (!loop_) {
                sounding_ = false;
                return;
            }
            position_ = 0;
        }
        // A fade-out begins from the step reached: from 50 it falls to 0 in 50 frames, and the
        // next frame ends the voice.
        gain_step_ += falling_ ? -1 : (gain_step_ < fade_frames ? 1 : 0);
        if (gain_step_ < 0) {
            sounding_ = false;
            return;
        }
        const float gain = level * float(gain_step_) / fade_frames;
        const float* frame = &sound.samples[stereo ? 2 * position_ : position_];
        out[2 * i] += frame[0] * gain;
        out[2 * i + 1] += frame[stereo ? 1 : 0] * gain;
        ++position_;
    }
}

}  // namespace winmm
