#include "winmm/music_stream.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace winmm {
namespace {

constexpr int block_frames = 64;  // FluidSynth's own block
// Blocks rendered at a time: the synthesiser runs about 12 times a second.
constexpr int chunk_blocks = 80;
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

bool MusicStream::set_synth(fluid_synth_t* synth) {
    synth_ = synth;
    resampler_.clear();
    converted_.clear();
    read_ = 0;
    quiet_ = true;
    quiet_frames_ = 0;
    fading_ = false;
    fade_step_ = fade_frames;
    std::lock_guard lock(queue_mutex_);
    if (!synth) pending_.clear();
    woken_ = !pending_.empty();
    return woken_;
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

void MusicStream::take_up_clock(Clock::time_point heard) {
    base_ = heard - delay - block_index_ * block_time;
}

void MusicStream::render(float* out, int frames, Clock::time_point now) {
    if (!synth_) return;
    if (quiet_) {
        std::lock_guard lock(queue_mutex_);
        if (!woken_) return;  // nothing sounds and nothing is to come: render nothing
    }
    if (converted_.size() - read_ < size_t(2 * frames)) {
        keep_to_clock(now);
        convert_at_least(frames);
    }
    const float* music = converted_.data() + read_;
    const float peak = fading_ ? add_fading(music, out, frames) : add(music, out, frames);
    read_ += size_t(2 * frames);
    note_quiet(peak, frames);
}

float MusicStream::add(const float* music, float* out, int frames) {
    float peak = 0;
    for (int i = 0; i < 2 * frames; ++i) {
        out[i] += music[i];
        peak = std::max(peak, std::fabs(music[i]));
    }
    return peak;
}

float MusicStream::add_fading(const float* music, float* out, int frames) {
    float peak = 0;
    for (int i = 0; i < 2 * frames; ++i) {
        if (i % 2 == 0 && fade_step_ > 0) --fade_step_;
        const float sample = music[i] * float(fade_step_) / fade_frames;
        out[i] += sample;
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

void MusicStream::keep_to_clock(Clock::time_point now) {
    // The next block is heard once the frames left over from the last chunk have been.
    const Clock::time_point heard = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                              double(converted_.size() - read_) / 2 / output_rate_));
    const auto lag = heard - (base_ + block_index_ * block_time);
    if (quiet_) {
        take_up_clock(heard);
        quiet_ = false;
        quiet_frames_ = 0;
    } else if (lag < delay / 2 || lag > 4 * delay) {
        // The device's clock has drifted from the system's this far: back to the delay.
        take_up_clock(heard);
        std::lock_guard lock(queue_mutex_);
        ++stats_.resyncs;
    }
}

void MusicStream::convert_at_least(int frames) {
    // A chunk of whole blocks at once, so that the synthesiser runs a few times a second;
    // the frames over stay for the next pulls.
    converted_.erase(converted_.begin(), converted_.begin() + long(read_));
    read_ = 0;
    while (converted_.size() < size_t(2 * frames)) {
        const size_t missing = size_t(2 * frames) - converted_.size();
        const int blocks = std::max(chunk_blocks, int(missing / 2 * synth_rate / output_rate_ / block_frames + 1));
        synthesised_.resize(size_t(2 * block_frames * blocks));
        render_blocks(blocks, synthesised_.data());
        resampler_.convert(synthesised_.data(), block_frames * blocks, converted_);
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
        converted_.clear();  // what was made ahead is silence too
        read_ = 0;
    }
}

void MusicStream::render_blocks(int count, float* stereo) {
    for (int done = 0; done < count;) {
        apply_due();
        const int run = std::min(count - done, blocks_before_next_message());
        fluid_synth_write_float(synth_, block_frames * run, stereo, 2 * block_frames * done, 2, stereo,
                                2 * block_frames * done + 1, 2);
        block_index_ += run;
        done += run;
    }
}

void MusicStream::apply_due() {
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
}

int MusicStream::blocks_before_next_message() {
    std::lock_guard lock(queue_mutex_);
    if (pending_.empty()) return std::numeric_limits<int>::max();
    // The next message is applied at the first block that it does not lie beyond.
    const auto after_this_block = pending_.front().at - (base_ + (block_index_ + 1) * block_time - same_time);
    return after_this_block < Clock::duration::zero() ? 1 : int(after_this_block / block_time) + 1;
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
