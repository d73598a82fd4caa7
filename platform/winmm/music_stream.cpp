#include "winmm/music_stream.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace winmm {
namespace {

constexpr int block_frames = 64;  // FluidSynth's own block
constexpr auto block_time = std::chrono::milliseconds(1);
constexpr auto same_time = std::chrono::microseconds(1);
constexpr float quiet_level = 1.0f / 32768;  // below the last bit of 16-bit output
constexpr int quiet_ms = 300;                // of that, with no voice, before the stream stops
constexpr int fade_frames = 240;             // 5 ms at 48 kHz
constexpr size_t pending_limit = 16384;      // messages queued while nobody pulls
constexpr int pedals[] = {64, 66, 67};       // sustain, sostenuto, soft

void send(fluid_synth_t* synth, uint32_t message) {
    int status = message & 0xFF, channel = status & 0x0F;
    int first = (message >> 8) & 0x7F, second = (message >> 16) & 0x7F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, first); break;
    case 0x90: fluid_synth_noteon(synth, channel, first, second); break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, first, second); break;
    case 0xB0: fluid_synth_cc(synth, channel, first, second); break;
    case 0xC0: fluid_synth_program_change(synth, channel, first); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, first); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, first | second << 7); break;
    }
}

}  // namespace

MusicStream::MusicStream(int output_rate)
    : output_rate_(output_rate), resampler_(synth_rate, output_rate) {}

void MusicStream::set_synth(fluid_synth_t* synth) {
    synth_ = synth;
    resampler_.clear();
    converted_.clear();
    quiet_ = true;
    quiet_frames_ = 0;
    fading_ = false;
    fade_step_ = fade_frames;
    std::lock_guard lock(queue_mutex_);
    pending_.clear();
    woken_ = false;
}

bool MusicStream::queue(uint32_t message, Clock::time_point at, bool timed) {
    std::lock_guard lock(queue_mutex_);
    if (pending_.size() >= pending_limit) pending_.pop_front();
    // In time order; a message sent at the same time as others goes after them.
    auto after = std::upper_bound(pending_.begin(), pending_.end(), at,
                                  [](Clock::time_point t, const Pending& p) { return t < p.at; });
    pending_.insert(after, {at, message, timed});
    bool wake = !woken_;
    woken_ = true;
    return wake;
}

MusicStream::Stats MusicStream::stats() {
    std::lock_guard lock(queue_mutex_);
    return stats_;
}

void MusicStream::take_up_clock(Clock::time_point now) {
    base_ = now - delay - block_index_ * block_time;
}

void MusicStream::render(float* out, int frames, Clock::time_point now) {
    if (!synth_) return;
    if (quiet_) {
        std::lock_guard lock(queue_mutex_);
        if (!woken_) return;  // nothing sounds and nothing is to come: render nothing
    }
    keep_to_clock(now);
    convert_at_least(frames);
    float peak = 0;
    for (int i = 0; i < 2 * frames; ++i) {
        if (fading_ && i % 2 == 0 && fade_step_ > 0) --fade_step_;
        const float sample = converted_[size_t(i)] * float(fade_step_) / fade_frames;
        out[i] += sample;
        peak = std::max(peak, std::fabs(sample));
    }
    converted_.erase(converted_.begin(), converted_.begin() + 2 * frames);
    note_quiet(peak, frames);
}

void MusicStream::keep_to_clock(Clock::time_point now) {
    const auto lag = now - (base_ + block_index_ * block_time);
    if (quiet_) {
        take_up_clock(now);
        quiet_ = false;
        quiet_frames_ = 0;
    } else if (lag < delay / 2 || lag > 4 * delay) {
        // The device's clock has drifted from the system's this far: back to the delay.
        take_up_clock(now);
        std::lock_guard lock(queue_mutex_);
        ++stats_.resyncs;
    }
}

void MusicStream::convert_at_least(int frames) {
    // Whole blocks, converted at once; the few frames over stay for the next pull.
    while (converted_.size() < size_t(2 * frames)) {
        const size_t missing = size_t(2 * frames) - converted_.size();
        const size_t blocks = missing / 2 * synth_rate / output_rate_ / block_frames + 1;
        synthesised_.resize(2 * block_frames * blocks);
        for (size_t b = 0; b < blocks; ++b) render_block(&synthesised_[2 * block_frames * b]);
        resampler_.convert(synthesised_.data(), int(block_frames * blocks), converted_);
    }
}

void MusicStream::note_quiet(float peak, int frames) {
    // Silent long enough, with no voice left and nothing queued: stop rendering.
    const bool silent = peak < quiet_level && fluid_synth_get_active_voice_count(synth_) == 0;
    quiet_frames_ = silent ? quiet_frames_ + frames : 0;
    if (quiet_frames_ < output_rate_ / 1000 * quiet_ms) return;
    std::lock_guard lock(queue_mutex_);
    if (pending_.empty()) {
        quiet_ = true;
        woken_ = false;
    }
}

void MusicStream::render_block(float* stereo) {
    Clock::time_point at = base_ + block_index_ * block_time;
    due_.clear();
    {
        std::lock_guard lock(queue_mutex_);
        // The first message of a timer whose periods fall inside this block moves the
        // grid onto them, so that they all start blocks.
        if (!pending_.empty()) {
            const Pending& next = pending_.front();
            if (next.timed && next.at > at + same_time && next.at < at + block_time - same_time) {
                base_ += next.at - at;
                at = next.at;
            }
        }
        auto end = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.at > at + same_time; });
        for (auto it = pending_.begin(); it != end; ++it) {
            if (it->at + block_time < at) ++stats_.late;
        }
        due_.assign(pending_.begin(), end);
        pending_.erase(pending_.begin(), end);
    }
    for (const Pending& p : due_) apply(p.message);
    fluid_synth_write_float(synth_, block_frames, stereo, 0, 2, stereo, 1, 2);
    ++block_index_;
}

void MusicStream::apply(uint32_t message) {
    if (message != reset_message) {
        send(synth_, message);
        return;
    }
    // Every pedal goes up first: a held pedal would keep the released notes sounding.
    for (int channel = 0; channel < 16; ++channel) {
        for (int pedal : pedals) fluid_synth_cc(synth_, channel, pedal, 0);
        fluid_synth_all_notes_off(synth_, channel);
    }
}

}  // namespace winmm
