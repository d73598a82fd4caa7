// The sequencer on the headless host with the 1 ms timer period and division 500, so
// that one tick passes per period: the recorded MIDI messages and their times (the
// timer periods they were due in) show what was played when.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "audio/midi_player.h"
#include "headless.h"
#include "midi_bytes.h"

using namespace midi_bytes;

namespace {

constexpr uint32_t reset = 0xFFFFFFFF;

uint32_t note_on(int key) { return 0x90 | key << 8 | 0x40 << 16; }
uint32_t note_off(int key) { return 0x80 | key << 8; }

// Waits (up to 10 s) until the records satisfy done, and returns them.
std::vector<headless::MidiRecord> wait_for(const std::function<bool(const std::vector<headless::MidiRecord>&)>& done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        auto records = headless::recorded_midi();
        if (done(records) || std::chrono::steady_clock::now() > give_up) return records;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

size_t count_of(const std::vector<headless::MidiRecord>& records, uint32_t message) {
    size_t n = 0;
    for (auto& r : records) n += r.message == message;
    return n;
}

// The messages other than resets, with their times relative to the first one.
std::vector<std::pair<uint32_t, int>> timeline(const std::vector<headless::MidiRecord>& records) {
    std::vector<std::pair<uint32_t, int>> events;
    for (auto& r : records) {
        if (r.message == reset) continue;
        events.push_back({r.message, int(r.time_ms)});
    }
    for (auto it = events.rbegin(); it != events.rend(); ++it) it->second -= events.front().second;
    return events;
}

// The records up to (not including) the first reset.
std::vector<headless::MidiRecord> first_pass(const std::vector<headless::MidiRecord>& records) {
    std::vector<headless::MidiRecord> pass;
    for (auto& r : records) {
        if (r.message == reset) break;
        pass.push_back(r);
    }
    return pass;
}

MidiPlayer player;

class MidiPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        player.Open();
        ASSERT_NE(player.device, nullptr) << "no MIDI output (is a General MIDI SoundFont installed?)";
        headless::clear_audio_records();
    }
    void TearDown() override { player.Close(); }

    // Plays the file until the records satisfy done, then pauses.
    std::vector<headless::MidiRecord> play(const std::string& file,
                                           const std::function<bool(const std::vector<headless::MidiRecord>&)>& done) {
        path = dir.write("song.mid", file);
        player.Play(path.c_str());
        auto records = wait_for(done);
        player.Pause();
        return records;
    }

    ScratchDirectory dir;
    std::string path;
};

TEST_F(MidiPlayerTest, open_resets_the_device_and_sets_program_zero_on_every_channel) {
    player.Close();
    headless::clear_audio_records();
    player.Open();
    auto records = headless::recorded_midi();
    ASSERT_EQ(records.size(), 17u);
    EXPECT_EQ(records[0].message, reset);
    for (uint32_t channel = 0; channel < 16; ++channel) EXPECT_EQ(records[1 + channel].message, 0xC0 | channel);
}

TEST_F(MidiPlayerTest, events_go_out_in_the_period_their_ticks_fall_due) {
    // Track 0: a note at 0 that ends 10 ticks later. Track 1: its first delta-time of 5
    // is read in the first period and not reduced in it.
    std::string file = header(1, 2, 500) +
                       track(bytes({0x00, 0x90, 60, 0x40, 0x0A, 0x80, 60, 0x00}) + end_of_track) +
                       track(bytes({0x05, 0x90, 62, 0x40, 0x00, 0x80, 62, 0x00}) + end_of_track);
    auto records = play(file, [](auto& r) { return count_of(r, note_off(60)) >= 1; });
    auto events = timeline(first_pass(records));
    std::vector<std::pair<uint32_t, int>> expected = {
        {note_on(60), 0}, {note_on(62), 5}, {note_off(62), 5}, {note_off(60), 10}};
    EXPECT_EQ(events, expected);
}

TEST_F(MidiPlayerTest, tempo_change_after_both_tracks_started_slows_the_later_track_in_the_same_period) {
    // Track 1 starts with a note at 0 and waits 10 ticks; track 0 halves the pace at tick
    // 5. In that period track 1 already moves on by half a tick, so its 5.5 ticks left
    // take 11 periods: its note comes at 16 (15 if it still moved a whole tick then).
    std::string file = header(1, 2, 500) +
                       track(bytes({0x05, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x0A, 0x90, 60, 0x40}) + end_of_track) +
                       track(bytes({0x00, 0x90, 61, 0x40, 0x0A, 0x90, 62, 0x40}) + end_of_track);
    auto records = play(file, [](auto& r) { return count_of(r, note_on(60)) >= 1 && count_of(r, note_on(62)) >= 1; });
    auto events = timeline(first_pass(records));
    std::vector<std::pair<uint32_t, int>> expected = {{note_on(61), 0}, {note_on(62), 16}, {note_on(60), 25}};
    EXPECT_EQ(events, expected);
}

TEST_F(MidiPlayerTest, tempo_change_takes_effect_at_once_for_the_later_tracks_of_the_same_period) {
    // 1000000 us per quarter halves the pace: 10 ticks take 20 periods, also in track 1,
    // which reads its first delta-time in the period of the change.
    std::string file = header(1, 2, 500) +
                       track(bytes({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0x90, 60, 0x40,
                                    0x0A, 0x80, 60, 0x00}) + end_of_track) +
                       track(bytes({0x0A, 0x90, 62, 0x40}) + end_of_track);
    auto records = play(file, [](auto& r) { return count_of(r, note_on(62)) >= 1 && count_of(r, note_off(60)) >= 1; });
    auto events = timeline(first_pass(records));
    std::vector<std::pair<uint32_t, int>> expected = {{note_on(60), 0}, {note_off(60), 20}, {note_on(62), 20}};
    EXPECT_EQ(events, expected);
}

TEST_F(MidiPlayerTest, tempo_event_of_the_default_tempo_keeps_one_tick_per_period) {
    std::string file = single_track(bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0x90, 60, 0x40,
                                           0x07, 0x80, 60, 0x00}));
    auto records = play(file, [](auto& r) { return count_of(r, note_off(60)) >= 1; });
    std::vector<std::pair<uint32_t, int>> expected = {{note_on(60), 0}, {note_off(60), 7}};
    EXPECT_EQ(timeline(first_pass(records)), expected);
}

TEST_F(MidiPlayerTest, tempo_event_of_zero_is_ignored_and_the_tempo_in_force_stays) {
    // 1000000 us per quarter, then a tempo of 0: 5 ticks still take 10 periods.
    std::string file = single_track(bytes({0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x51, 0x03, 0x00,
                                           0x00, 0x00, 0x00, 0x90, 60, 0x40, 0x05, 0x80, 60, 0x00}));
    auto records = play(file, [](auto& r) { return count_of(r, note_off(60)) >= 1; });
    std::vector<std::pair<uint32_t, int>> expected = {{note_on(60), 0}, {note_off(60), 10}};
    EXPECT_EQ(timeline(first_pass(records)), expected);
}

// 96000 ticks at 0.96 ticks per period (division 480) take exactly 100000 periods; a
// float wait would round each step at that size and end hundreds of periods off.
TEST_F(MidiPlayerTest, long_rest_ends_in_the_period_its_ticks_fall_due) {
    // The track ends 100 ticks after the note-off, so the song does not restart here.
    path = dir.write("song.mid", header(0, 1, 480) + track(bytes({0x00, 0x90, 60, 0x40, 0x85, 0xEE, 0x00, 0x80, 60,
                                                                   0x00, 0x64, 0xFF, 0x2F, 0x00})));
    ASSERT_EQ(LoadMidiFile(path.c_str(), &player.song), nullptr);
    player.timerPeriod = 1;
    player.Rewind();
    int periods = 0;
    // The callback run by hand, as the timer would run it, until the note ends.
    while (count_of(headless::recorded_midi(), note_off(60)) == 0 && periods < 200000) {
        MidiPlayer::OnTimer(0, 0, DWORD_PTR(&player), 0, 0);
        ++periods;
    }
    FreeMidiSong(&player.song);
    // Period 1 plays the note-on and reads the rest; 100000 more periods let it pass
    // (one more when the summed steps land a hair above zero).
    EXPECT_NEAR(periods, 100001, 1);
}

TEST_F(MidiPlayerTest, running_status_is_kept_per_track_and_data_before_any_status_goes_with_status_zero) {
    std::string file = header(1, 2, 500) +
                       track(bytes({0x00, 0x3C, 0x40, 0x00, 0x91, 60, 0x40, 0x02, 62, 0x40}) + end_of_track) +
                       track(bytes({0x01, 0xB2, 0x07, 0x64, 0x00, 0xFF, 0x01, 0x00, 0x02, 0x0A, 0x20}) + end_of_track);
    auto records = play(file, [](auto& r) { return count_of(r, 0x200AB2) >= 1; });
    std::vector<std::pair<uint32_t, int>> expected = {
        {0x403C00, 0}, {0x403C91, 0}, {0x6407B2, 1}, {0x403E91, 2}, {0x200AB2, 3}};
    EXPECT_EQ(timeline(first_pass(records)), expected);
}

TEST_F(MidiPlayerTest, program_change_and_channel_pressure_are_sent_with_a_zero_second_byte) {
    std::string file = single_track(bytes({0x00, 0xC5, 0x10, 0x01, 0x11, 0x00, 0xD2, 0x40, 0x01, 0x41}));
    auto records = play(file, [](auto& r) { return count_of(r, 0x41D2) >= 1; });
    std::vector<std::pair<uint32_t, int>> expected = {{0x10C5, 0}, {0x11C5, 1}, {0x40D2, 1}, {0x41D2, 2}};
    EXPECT_EQ(timeline(first_pass(records)), expected);
}

TEST_F(MidiPlayerTest, song_restarts_from_its_file_after_every_track_has_ended) {
    std::string file = header(1, 2, 500) + track(bytes({0x00, 0x90, 60, 0x40, 0x03, 0x80, 60, 0x00}) + end_of_track) +
                       track(bytes({0x02, 0x90, 62, 0x40}) + end_of_track);
    auto records = play(file, [](auto& r) { return count_of(r, note_on(60)) >= 3; });
    std::vector<uint32_t> messages;
    for (auto& r : records) messages.push_back(r.message);
    messages.resize(std::min<size_t>(messages.size(), 8));
    std::vector<uint32_t> expected = {note_on(60), note_on(62), note_off(60), reset,
                                      note_on(60), note_on(62), note_off(60), reset};
    EXPECT_EQ(messages, expected);
}

TEST_F(MidiPlayerTest, deleting_the_file_stops_the_music_at_the_end_of_the_song) {
    std::string file = single_track(bytes({0x00, 0x90, 60, 0x40, 0x64, 0x80, 60, 0x00}));
    path = dir.write("song.mid", file);
    player.Play(path.c_str());
    wait_for([](auto& r) { return count_of(r, note_on(60)) >= 1; });
    std::filesystem::remove(path);
    auto records = wait_for([](auto& r) { return count_of(r, note_off(60)) >= 1; });
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(headless::recorded_midi().size(), records.size()) << "nothing more after the song's end";
    EXPECT_EQ(count_of(records, note_on(60)), 1u);
    EXPECT_TRUE(player.playing) << "the reload failed: the timer is killed, playing stays set";
}

TEST_F(MidiPlayerTest, pause_then_play_restarts_the_song_from_its_first_event) {
    std::string events;
    for (int key = 60; key < 70; ++key) events += bytes({0x05, 0x90, key, 0x40});
    path = dir.write("song.mid", single_track(events));
    player.Play(path.c_str());
    wait_for([](auto& r) { return count_of(r, note_on(63)) >= 1; });
    player.Pause();
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(player.song.tracks, nullptr);
    headless::clear_audio_records();
    player.Play(nullptr);
    auto records = wait_for([](auto& r) { return count_of(r, note_on(61)) >= 1; });
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().message, note_on(60));
}

TEST_F(MidiPlayerTest, second_play_resets_the_device_and_starts_the_new_song) {
    std::string first = dir.write("first.mid", single_track(bytes({0x00, 0x90, 60, 0x40, 0x7F, 0x80, 60, 0x00})));
    std::string second = dir.write("second.mid", single_track(bytes({0x00, 0x90, 72, 0x40})));
    player.Play(first.c_str());
    wait_for([](auto& r) { return count_of(r, note_on(60)) >= 1; });
    player.Play(second.c_str());
    auto records = wait_for([](auto& r) { return count_of(r, note_on(72)) >= 1; });
    player.Pause();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].message, note_on(60));
    EXPECT_EQ(records[1].message, reset);
    EXPECT_EQ(records[2].message, note_on(72));
    EXPECT_EQ(player.lastPath, second.c_str());
}

TEST_F(MidiPlayerTest, file_that_fails_to_load_leaves_the_playing_song_alone) {
    std::string good = dir.write("good.mid", single_track(bytes({0x00, 0x90, 60, 0x40, 0x20, 0x90, 61, 0x40, 0x40, 0x80, 61, 0x00})));
    std::string bad = dir.write("bad.mid", "MThd");
    player.Play(good.c_str());
    wait_for([](auto& r) { return count_of(r, note_on(60)) >= 1; });
    player.Play(bad.c_str());
    auto records = first_pass(wait_for([](auto& r) { return count_of(r, note_on(61)) >= 1; }));
    player.Pause();  // the song's restart reads its path, which ends with this test
    EXPECT_EQ(count_of(records, note_on(61)), 1u) << "the song went on without a reset";
    EXPECT_EQ(player.lastPath, good.c_str());
}

TEST_F(MidiPlayerTest, song_without_tracks_stays_silent_instead_of_reloading) {
    path = dir.write("song.mid", header(1, 0, 500));
    player.Play(path.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(headless::recorded_midi().empty());
}

// Validation reads the length of these meta-events as one byte; playback reads it as a
// variable-length quantity and so leaves the validated path. It must stop at the end of
// the track's data: the track ends there and the song starts again.
TEST_F(MidiPlayerTest, track_that_runs_off_its_data_ends_at_the_end_of_it) {
    struct Case {
        const char* name;
        std::string meta;
    };
    const Case cases[] = {
        {"meta length of 133", bytes({0xFF, 0x10, 0x85}) + std::string(133, char(0x7F))},
        {"tempo of length 1", bytes({0xFF, 0x51, 0x01, 0x07})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::clear_audio_records();
        auto records = play(single_track(bytes({0x00, 0x90, 60, 0x40, 0x00}) + c.meta),
                            [](auto& r) { return count_of(r, note_on(60)) >= 2; });
        EXPECT_GE(count_of(records, note_on(60)), 2u);
        EXPECT_GE(count_of(records, reset), 1u);
    }
}

TEST_F(MidiPlayerTest, close_stops_the_timer_and_closes_the_device) {
    path = dir.write("song.mid", single_track(bytes({0x00, 0x90, 60, 0x40, 0x01, 0x90, 60, 0x40})));
    player.Play(path.c_str());
    wait_for([](auto& r) { return count_of(r, note_on(60)) >= 4; });
    player.Close();
    EXPECT_EQ(player.device, nullptr);
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(player.song.tracks, nullptr);
    size_t count = headless::recorded_midi().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(headless::recorded_midi().size(), count);
}

}  // namespace
