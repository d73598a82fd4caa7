// The synthesiser's part of the mix. FluidSynth runs at 64 kHz, where one of its own
// 64-frame blocks lasts exactly 1 ms, the timer's period: each MIDI message is applied
// at the start of the block of its time, so it sounds at the sample of its period.
// libsoxr brings the stream to the mixer's rate.
//
// The synthesiser renders 80 ms at a time, a few times a second, and between messages
// many blocks in one call. Times map to blocks at a fixed delay behind the clock (`delay`:
// one such chunk, one device buffer (21 ms on the SDL host) and one timer burst (100 ms),
// with room to spare), so that every message of a period has been queued before its
// block is rendered. Messages from timer callbacks carry their period's due time;
// the first of a timer whose periods fall between two blocks moves the block grid onto
// them (under 1 ms, once per timer). Others carry the time they were sent. When the
// stream has been silent for a while it stops rendering (nothing sounds, nothing is
// queued) and takes up the clock afresh when the next message comes.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "winmm/resample.h"

typedef struct _fluid_synth_t fluid_synth_t;

namespace winmm {

class MusicStream {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int synth_rate = 64000;
    static constexpr uint32_t reset_message = 0xFFFFFFFF;  // pedals up and all notes off
    static constexpr auto delay = std::chrono::milliseconds(250);

    struct Stats {
        uint64_t late = 0;     // messages applied more than a block after their time
        uint64_t resyncs = 0;  // times the stream had drifted from the clock and was reset to it
    };

    explicit MusicStream(int output_rate);

    // The caller holds the mixer's lock for these four.
    // Null: none, and what was queued is dropped. A synthesiser plays what was queued
    // before it came; true when there is such (the caller wakes the device).
    bool set_synth(fluid_synth_t* synth);
    // Adds the music of the next `frames` output frames to out, as heard at `now`.
    void render(float* out, int frames, Clock::time_point now);
    bool silent() const { return !synth_ || quiet_; }
    bool has_synth() const { return synth_ != nullptr; }

    // From any thread: a message to play at `at`; `timed`: at is a timer period's due time.
    // Returns true when the stream was silent (the caller wakes the device).
    bool queue(uint32_t message, Clock::time_point at, bool timed);

    // Fading out (the synthesiser about to go): true once the fade has been heard.
    void fade_out() { fading_ = true; }
    bool faded() const { return fading_ && fade_step_ == 0; }

    Stats stats();

private:
    struct Pending {
        Clock::time_point at;
        uint32_t message;
        bool timed;
    };

    void take_up_clock(Clock::time_point heard);  // the next block is heard at `heard`
    void keep_to_clock(Clock::time_point now);  // after silence, or drift: back to the delay
    void convert_at_least(int frames);          // output frames ready
    void note_quiet(float peak, int frames);    // stops rendering after a long silence
    // Add the music to out and return its peak; add_fading also steps the fade out.
    static float add(const float* music, float* out, int frames);
    float add_fading(const float* music, float* out, int frames);
    void render_blocks(int count, float* stereo);  // between messages, many blocks at once
    void apply_due();                             // the messages of the next block
    int blocks_before_next_message();
    void apply(uint32_t message);

    const int output_rate_;
    fluid_synth_t* synth_ = nullptr;
    StereoResampler resampler_;
    std::vector<float> synthesised_;  // the synthesiser's blocks of one pull, stereo
    std::vector<Pending> due_;        // the messages of one block
    std::vector<float> converted_;  // output frames made, stereo; those from read_ on are not yet pulled
    size_t read_ = 0;
    Clock::time_point base_{};      // time of block 0
    int64_t block_index_ = 0;       // the next block to render
    bool quiet_ = true;
    int quiet_frames_ = 0;
    bool fading_ = false;
    int fade_step_ = 0;

    std::mutex queue_mutex_;  // pending and stats, against the senders' threads
    std::deque<Pending> pending_;  // in time order; nearly always added at the end
    bool woken_ = false;  // a message came since the stream went quiet
    Stats stats_;
};

}  // namespace winmm
