// The music as a sound card hears it (the headless host's real-time capture): notes
// sent from a 1 ms timer sound at the sample of their period, whatever the timer's
// bursts and the audio blocks; and a device with nothing to play is paused.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "headless.h"
#include "win32.h"
#include "winmm/mixer.h"

namespace {

using namespace std::chrono_literals;

constexpr int rate = 48000;
// Periods (from the timer's start) of the notes: gaps that are no multiple of an
// audio block or of a timer burst.
constexpr std::array note_periods = {20, 337, 661, 1002, 1313, 1650, 1951, 2290};
constexpr int note_length = 30;  // periods

struct Notes {
    HMIDIOUT device;
    std::atomic<int> period{0};
};

void CALLBACK play_notes(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* notes = reinterpret_cast<Notes*>(user);
    int now = ++notes->period;
    for (int start : note_periods) {
        if (now == start) midiOutShortMsg(notes->device, 0x7F4890);  // C5, full velocity
        if (now == start + note_length) midiOutShortMsg(notes->device, 0x004880);
    }
    if (now == note_periods.back() + note_length) timeKillEvent(id);
}

// The frame, within 5 ms of `expected`, where the sound differs least from the 10 ms
// that begin at `model` (the same note's attack, heard first).
long matching_frame(const std::vector<float>& left, long model, long expected) {
    const long length = rate / 100, reach = rate / 200;
    long best = -1;
    double least = 1e30;
    for (long at = expected - reach; at <= expected + reach; ++at) {
        if (at < 0 || at + length > long(left.size())) continue;
        double difference = 0;
        for (long i = 0; i < length; ++i) {
            double d = double(left[size_t(model + i)]) - left[size_t(at + i)];
            difference += d * d;
        }
        if (difference < least) least = difference, best = at;
    }
    return best;
}

// The first frame that reaches `level`.
long first_at(const std::vector<float>& left, float level) {
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::fabs(left[i]) >= level) return long(i);
    }
    return -1;
}

TEST(MusicTiming, notes_from_a_timer_sound_at_the_sample_of_their_period) {
    HMIDIOUT device;
    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    midiOutShortMsg(device, 0x0000C0);  // piano: a sharp attack
    headless::capture_audio(true);
    auto before = winmm::mixer::music_stats();
    Notes notes{device};
    ASSERT_NE(timeSetEvent(1, 0, play_notes, DWORD_PTR(&notes), TIME_PERIODIC), 0u);
    while (notes.period < note_periods.back() + note_length) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(winmm::MusicStream::delay + 150ms);  // the last note is heard
    headless::capture_audio(false);
    auto after = winmm::mixer::music_stats();
    midiOutClose(device);

    std::vector<float> left;
    auto captured = headless::captured_audio();
    for (size_t i = 0; i < captured.size(); i += 2) left.push_back(captured[i]);
    float peak = 0;
    for (float v : left) peak = std::max(peak, std::fabs(v));
    ASSERT_GT(peak, 0.05f) << "the notes were heard";
    // A little before the first note's attack, so that its whole attack is the model.
    long first = first_at(left, peak / 100) - rate / 1000;
    ASSERT_GE(first, 0);
    for (size_t k = 1; k < note_periods.size(); ++k) {
        long scheduled = long(note_periods[k] - note_periods[0]) * rate / 1000;
        long heard = matching_frame(left, first, first + scheduled) - first;
        double error_ms = double(heard - scheduled) * 1000 / rate;

        EXPECT_LT(std::fabs(error_ms), 0.1) << "note " << k << " is " << error_ms << " ms off its period";
    }
    EXPECT_EQ(after.late, before.late);
    EXPECT_EQ(after.resyncs, before.resyncs);
}

TEST(MusicTiming, device_pauses_while_nothing_sounds_and_wakes_for_a_sound) {
    HMIDIOUT device;
    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    headless::capture_audio(true);
    auto give_up = std::chrono::steady_clock::now() + 5s;
    while (!headless::audio_paused() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(headless::audio_paused()) << "silence: the device is paused";
    size_t paused_size = headless::captured_audio().size();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(headless::captured_audio().size(), paused_size) << "nothing is pulled while paused";

    midiOutShortMsg(device, 0x7F3C90);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(headless::audio_paused()) << "a note wakes it";
    midiOutShortMsg(device, 0x003C80);
    while (!headless::audio_paused() && std::chrono::steady_clock::now() < give_up + 5s) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(headless::audio_paused()) << "paused again once the note has died away";
    headless::capture_audio(false);
    midiOutClose(device);

    // From silence to the note and back, no sample jumps by more than the note itself does.
    auto captured = headless::captured_audio();
    std::vector<float> woken(captured.begin() + long(paused_size), captured.end());
    float first_step = woken.empty() ? 0.0f : std::fabs(woken[0]);
    EXPECT_LT(first_step, 0.001f) << "the device wakes from silence";
    EXPECT_LT(std::fabs(woken.back()), 1e-4f) << "and goes to sleep in silence";
}

}  // namespace
