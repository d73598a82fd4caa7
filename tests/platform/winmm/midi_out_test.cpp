// MIDI output over the synthesiser on the headless host: opening, the records of
// messages and resets, what the synthesiser renders, and closing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "headless.h"
#include "win32.h"
#include "winmm/mixer.h"
#include "winmm/music_stream.h"

namespace {

using namespace std::chrono_literals;

float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

// The frames of the delay the music plays behind the clock, and a little more.
constexpr int behind_the_clock = int(winmm::MusicStream::delay / 1ms) * 48 + 960;

std::vector<float> render(int frames) {
    std::vector<float> out(2 * frames);
    EXPECT_TRUE(headless::render_audio(out.data(), frames));
    return out;
}

// The synthesiser is made after midiOutOpen returns; what a test renders at once should
// be its sound.
bool synth_made() {
    auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!winmm::mixer::has_synth() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(1ms);
    return winmm::mixer::has_synth();
}

class MidiOutTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR)
            << "no MIDI output (is a General MIDI SoundFont installed?)";
        ASSERT_TRUE(synth_made());
        headless::clear_audio_records();
    }
    void TearDown() override {
        if (device) midiOutClose(device);
    }
    HMIDIOUT device = nullptr;
};

TEST_F(MidiOutTest, only_device_zero_and_the_mapper_exist_and_one_can_be_open) {
    HMIDIOUT other = nullptr;
    EXPECT_EQ(midiOutOpen(&other, 0, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
    ASSERT_EQ(midiOutClose(device), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutOpen(&other, 1, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(midiOutOpen(&other, 0, 1234, 0, 0x00030000), MMSYSERR_INVALPARAM);
    EXPECT_EQ(midiOutOpen(&device, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
}

TEST_F(MidiOutTest, closed_handle_is_refused) {
    HMIDIOUT closed = device;
    ASSERT_EQ(midiOutClose(device), MMSYSERR_NOERROR);
    device = nullptr;
    EXPECT_EQ(midiOutShortMsg(closed, 0x403C90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutReset(closed), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutClose(closed), MMSYSERR_INVALHANDLE);
    EXPECT_TRUE(headless::recorded_midi().empty());
}

TEST_F(MidiOutTest, messages_and_resets_are_recorded_in_order) {
    EXPECT_EQ(midiOutShortMsg(device, 0x0005C0), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(device, 0x403C90), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutReset(device), MMSYSERR_NOERROR);
    EXPECT_NE(midiOutShortMsg(device, 0x403C00), MMSYSERR_NOERROR) << "no status byte";
    auto records = headless::recorded_midi();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].message, 0x0005C0u);
    EXPECT_EQ(records[1].message, 0x403C90u);
    EXPECT_EQ(records[2].message, 0xFFFFFFFFu);
    EXPECT_EQ(records[3].message, 0x403C00u);
}

// Each pedal held over a note that has been released: sustain (64) and sostenuto (66)
// keep it sounding, soft (67) only colours it; a reset lifts them all and ends it.
TEST_F(MidiOutTest, reset_lifts_every_pedal_and_ends_every_note) {
    struct Case {
        const char* name;
        std::vector<DWORD> messages;
    };
    const Case cases[] = {
        {"sustain", {0x7F40B3, 0x7F3C93, 0x003C83}},
        {"sostenuto", {0x7F3C93, 0x7F42B3, 0x003C83}},
        {"soft", {0x7F43B3, 0x7F3C93}},
        {"all three, on channel 16", {0x7F40BF, 0x7F43BF, 0x7F3C9F, 0x7F42BF, 0x003C8F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render(48000);
        EXPECT_LT(peak(render(4800)), 0.001f);
        for (DWORD m : c.messages) midiOutShortMsg(device, m);
        render(behind_the_clock);
        EXPECT_GT(peak(render(4800)), 0.01f) << "held";
        midiOutReset(device);
        render(48000 * 3);
        EXPECT_LT(peak(render(4800)), 0.001f) << "ended by the reset";
        // Pedals up: a new note ends when released.
        midiOutShortMsg(device, 0x7F3C90 | (c.messages[0] & 0x0F));
        midiOutShortMsg(device, 0x003C80 | (c.messages[0] & 0x0F));
        render(48000 * 3);
        EXPECT_LT(peak(render(4800)), 0.001f) << "no pedal left down";
    }
}

// midiOutOpen returns while the synthesiser is still being made: what is sent meanwhile
// is played by it, and a close meanwhile waits for it and lets it go.
TEST(MidiOutOpening, what_is_sent_before_the_synthesiser_is_made_is_heard) {
    HMIDIOUT device = nullptr;
    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutClose(device), MMSYSERR_NOERROR) << "closed while the synthesiser is made";
    EXPECT_FALSE(winmm::mixer::has_synth());

    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR) << "and opened again";
    EXPECT_FALSE(winmm::mixer::has_synth()) << "midiOutOpen did not wait for the synthesiser";
    midiOutShortMsg(device, 0x0013C0);  // an organ, which sounds for as long as it is held
    midiOutShortMsg(device, 0x7F3C90);
    ASSERT_TRUE(synth_made());
    render(behind_the_clock);
    EXPECT_GT(peak(render(4800)), 0.01f) << "the note sent before it came";
    midiOutClose(device);
}

struct Sender {
    HMIDIOUT device;
    std::atomic<int> calls{0};
};

void CALLBACK send_note(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* sender = reinterpret_cast<Sender*>(user);
    int n = sender->calls;
    if (n < 5) midiOutShortMsg(sender->device, 0x403C90 + (n << 8));
    if (n == 4) timeKillEvent(id);
    sender->calls = n + 1;
}

TEST_F(MidiOutTest, messages_sent_from_a_periodic_timer_are_recorded_at_the_periods_they_were_due) {
    Sender sender{device};
    DWORD before = timeGetTime();
    ASSERT_NE(timeSetEvent(1, 0, send_note, DWORD_PTR(&sender), TIME_PERIODIC), 0u);
    DWORD after = timeGetTime();
    auto give_up = std::chrono::steady_clock::now() + 10s;
    while (sender.calls < 5 && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(1ms);
    DWORD seen_at = timeGetTime();
    auto records = headless::recorded_midi();
    ASSERT_EQ(records.size(), 5u);
    for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].time_ms - records[0].time_ms, i);
    // The due times are on timeGetTime's clock: the first one period after the timer was set.
    EXPECT_GE(records[0].time_ms, before + 1);
    EXPECT_LE(records[0].time_ms, after + 1);
    EXPECT_LE(records[4].time_ms, seen_at);
}

}  // namespace
