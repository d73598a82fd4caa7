// The background music controller over the program's player, on the headless host:
// the activation sequence, its log lines, the song path and the Quit command.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "audio/midi_player.h"
#include "audio/music_controller.h"
#include "headless.h"
#include "midi_bytes.h"
#include "shell/diagnostics.h"

using namespace midi_bytes;

namespace {

// Packed as midiOutShortMsg takes it, with the status in the low byte, then key and velocity:
// 0x90, key 60 and velocity 0x40 give 0x403C90. Keys and velocity must match the bytes in song, or
// the waits below run to their time limit.
constexpr uint32_t first_note = 0x90 | 60 << 8 | 0x40 << 16;
constexpr uint32_t second_note = 0x90 | 64 << 8 | 0x40 << 16;
constexpr uint32_t reset = 0xFFFFFFFF;

// Two notes 5 ms apart, then a long rest, so that the song does not restart by itself.
const std::string song = single_track(bytes({0x00, 0x90, 60, 0x40, 0x05, 0x90, 64, 0x40, 0x83, 0x60, 0x80, 64, 0x00}));

size_t count_of(const std::vector<headless::MidiRecord>& records, uint32_t message) {
    size_t n = 0;
    for (auto& r : records) n += r.message == message;
    return n;
}

// Gives up after 10 s and returns what there is, so a caller has to check the result itself. The
// records can also hold messages later than the one waited for.
std::vector<headless::MidiRecord> wait_for_count(uint32_t message, size_t count) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        auto records = headless::recorded_midi();
        if (count_of(records, message) >= count || std::chrono::steady_clock::now() > give_up) return records;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Reads log.txt in the current directory, so it only sees the test's own log while the scratch
// directory is current. Each line loses everything through its first ":  " and a trailing carriage
// return; a line without that separator stays whole, and a missing file gives an empty list.
std::vector<std::string> log_lines() {
    std::vector<std::string> lines;
    std::ifstream log("log.txt");
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t text = line.find(":  ");
        lines.push_back(text == std::string::npos ? line : line.substr(text + 3));
    }
    return lines;
}

// The tests share the global musicController and midiPlayer, so whatever a test changes in them
// has to be undone in TearDown before the next one runs.
class MusicControllerTest : public testing::Test {
protected:
    void SetUp() override {
        saved = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
        logEnabled = 1;
        headless::clear_audio_records();
    }
    void TearDown() override {
        musicController.Stop();
        midiPlayer.Pause();
        // Start plays at once when the application already counts as active, and an activation
        // plays whatever path is set, so both are cleared or the next test would begin with music.
        musicController.appActive = 0;
        musicController.songs[0].path[0] = '\0';
        logEnabled = 0;
        std::filesystem::current_path(saved);
    }
    void start() {
        musicController.Start(songNames);
        ASSERT_NE(midiPlayer.device, nullptr) << "no MIDI output (is a General MIDI SoundFont installed?)";
        // Opening the device itself sends a reset and 16 program changes; dropping them lets the
        // records begin with the song.
        headless::clear_audio_records();
    }

    ScratchDirectory dir;
    std::filesystem::path saved;
};

TEST_F(MusicControllerTest, start_takes_the_song_from_the_current_directory_and_waits_for_activation) {
    dir.write("mellowtint.mid", song);
    start();
    std::string path = musicController.songs[0].path;
    EXPECT_EQ(musicController.songs[0].name, songNames[0]);
    EXPECT_EQ(std::string(songNames[0]), "mellowtint.mid");
    // The suffix is 15 characters long. The check keeps the subtraction below from wrapping around
    // and proves that a directory stands before the name.
    ASSERT_GT(path.size(), std::string("\\mellowtint.mid").size());
    EXPECT_EQ(path.substr(path.size() - 15), "\\mellowtint.mid");
    EXPECT_FALSE(midiPlayer.playing);
}

TEST_F(MusicControllerTest, activation_plays_deactivation_stops_and_reactivation_restarts_from_the_first_note) {
    dir.write("mellowtint.mid", song);
    start();
    musicController.OnActivateApp(1);
    // Once the second note is out, the song is past its start, so a first note after reactivation
    // means a restart and not a resume.
    wait_for_count(second_note, 1);
    musicController.OnActivateApp(0);
    EXPECT_FALSE(midiPlayer.playing);
    EXPECT_EQ(midiPlayer.song.tracks, nullptr);
    headless::clear_audio_records();
    musicController.OnActivateApp(1);
    auto records = wait_for_count(first_note, 1);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().message, first_note);
    // The number logged is the state before the call: activations 1, 0, 1 from an inactive start
    // give 0, 1, 0.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"WM_ACTIVATEAPP 0", "WM_ACTIVATEAPP 1", "WM_ACTIVATEAPP 0"}));
}

TEST_F(MusicControllerTest, second_activation_in_a_row_restarts_the_song) {
    dir.write("mellowtint.mid", song);
    start();
    musicController.OnActivateApp(1);
    wait_for_count(second_note, 1);
    musicController.OnActivateApp(1);
    // The records still hold the first run, so the second occurrence is the restart's.
    auto records = wait_for_count(first_note, 2);
    // Up to the restart's first note; the second note may already follow it, 5 ms later.
    std::vector<uint32_t> messages;
    size_t first_notes = 0;
    for (auto& r : records) {
        messages.push_back(r.message);
        if (r.message == first_note && ++first_notes == 2) break;
    }
    EXPECT_EQ(messages, (std::vector<uint32_t>{first_note, second_note, reset, first_note}));
}

TEST_F(MusicControllerTest, activation_before_start_plays_once_start_has_run) {
    dir.write("mellowtint.mid", song);
    musicController.OnActivateApp(1);
    EXPECT_FALSE(midiPlayer.playing) << "the path is still empty";
    // Called directly because start() clears the records afterwards, which could drop the first
    // note of music that is already running.
    musicController.Start(songNames);
    EXPECT_TRUE(midiPlayer.playing);
    auto records = wait_for_count(first_note, 1);
    EXPECT_EQ(count_of(records, first_note), 1u);
}

TEST_F(MusicControllerTest, missing_song_file_leaves_the_music_off_and_logs_nothing_about_it) {
    start();
    musicController.OnActivateApp(1);
    EXPECT_FALSE(midiPlayer.playing);
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"WM_ACTIVATEAPP 0"}));
}

TEST_F(MusicControllerTest, directory_too_long_for_the_path_leaves_the_music_off) {
    // Each round adds a separator and 60 characters until the directory alone reaches MAX_PATH,
    // leaving no room for the song's name.
    std::filesystem::path deep = dir.path;
    while (deep.string().size() < MAX_PATH) deep /= std::string(60, 'd');
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    // The song does exist there, so the empty path comes from the length and not from a missing
    // file. The name is made relative because write() is given names within the scratch directory.
    dir.write((deep / "mellowtint.mid").lexically_relative(dir.path).string(), song);
    start();
    EXPECT_STREQ(musicController.songs[0].path, "");
    musicController.OnActivateApp(1);
    EXPECT_FALSE(midiPlayer.playing);
}

TEST_F(MusicControllerTest, quit_closes_the_device_and_a_later_activation_plays_nothing) {
    dir.write("mellowtint.mid", song);
    start();
    musicController.OnActivateApp(1);
    wait_for_count(first_note, 1);
    musicController.Stop();
    EXPECT_EQ(midiPlayer.device, nullptr);
    EXPECT_FALSE(midiPlayer.playing);
    headless::clear_audio_records();
    musicController.OnActivateApp(0);
    musicController.OnActivateApp(1);
    EXPECT_FALSE(midiPlayer.playing) << "no timer runs for a closed device";
    EXPECT_EQ(midiPlayer.song.tracks, nullptr);
    // The song's first note is due at tick 0, so a timer still running would leave a record within
    // this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(headless::recorded_midi().empty());
}

TEST_F(MusicControllerTest, open_failure_is_logged_and_the_music_stays_off) {
    HMIDIOUT taken;
    // Holding the device here makes the player's own open in Start fail. The start() helper is not
    // used, as it asserts an open device.
    ASSERT_EQ(midiOutOpen(&taken, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    dir.write("mellowtint.mid", song);
    musicController.Start(songNames);
    EXPECT_EQ(midiPlayer.device, nullptr);
    musicController.OnActivateApp(1);
    EXPECT_FALSE(midiPlayer.playing) << "neither the song nor the timer runs";
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"The default MIDI output device cannot be opened at this time.",
                                                     "WM_ACTIVATEAPP 0"}));
    midiPlayer.Pause();
    midiOutClose(taken);
}

TEST_F(MusicControllerTest, destroying_the_controller_stops_playback_first) {
    dir.write("mellowtint.mid", song);
    start();
    musicController.OnActivateApp(1);
    wait_for_count(first_note, 1);
    {
        // This controller never started anything, yet its destructor stops the shared player that
        // musicController set going.
        MusicController other{};
    }
    EXPECT_FALSE(midiPlayer.playing);
    size_t count = headless::recorded_midi().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(headless::recorded_midi().size(), count);
}

}  // namespace
