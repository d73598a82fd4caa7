// The synthesiser built ahead at start-up and taken by midiOutOpen on the headless host:
// what is sent at once after the open sounds in order, the SoundFont is the one named
// when the build began and its log line goes to the folder the open runs in, and a build
// nobody takes is discarded while the next open builds its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless.h"
#include "win32.h"
#include "winmm/music_stream.h"
#include "winmm/synthesizer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The frames of the delay the music plays behind the clock, and a little more.
constexpr int behind_the_clock = int(winmm::MusicStream::delay / 1ms) * 48 + 960;

float peak_of_next(int frames) {
    std::vector<float> out(2 * frames);
    EXPECT_TRUE(headless::render_audio(out.data(), frames));
    float p = 0;
    for (float s : out) p = std::max(p, std::fabs(s));
    return p;
}

// On an organ (program 19), whose notes sound for as long as they are held.
TEST(SynthesizerAhead, what_is_sent_at_once_after_the_open_sounds_in_order) {
    struct Case {
        const char* name;
        std::vector<DWORD> messages;  // 0xFFFFFFFF: a reset
        bool sounding;
    };
    const Case cases[] = {
        {"a note, then a reset", {0x0013C0, 0x7F3C90, 0xFFFFFFFF}, false},
        {"a reset, then a note", {0x0013C0, 0xFFFFFFFF, 0x7F3C90}, true},
        {"the pedal, a note, its release, then a reset", {0x0013C0, 0x7F40B0, 0x7F3C90, 0x003C80, 0xFFFFFFFF}, false},
        {"a reset, the pedal, a note and its release", {0x0013C0, 0xFFFFFFFF, 0x7F40B0, 0x7F3C90, 0x003C80}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        winmm::build_synthesizer_ahead();
        HMIDIOUT device = nullptr;
        ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR) << "is a General MIDI SoundFont installed?";
        for (DWORD m : c.messages) {
            if (m == 0xFFFFFFFF) {
                midiOutReset(device);
            } else {
                midiOutShortMsg(device, m);
            }
        }
        peak_of_next(behind_the_clock + 48000);
        EXPECT_EQ(peak_of_next(9600) > 0.01f, c.sounding);
        midiOutClose(device);
    }
}

TEST(SynthesizerAhead, a_build_nobody_takes_is_discarded_and_the_next_open_builds_its_own) {
    winmm::build_synthesizer_ahead();
    winmm::discard_synthesizer_built_ahead();
    winmm::discard_synthesizer_built_ahead();  // nothing left to discard
    HMIDIOUT device = nullptr;
    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    midiOutShortMsg(device, 0x7F3C90);
    peak_of_next(behind_the_clock);
    EXPECT_GT(peak_of_next(9600), 0.01f);
    EXPECT_EQ(midiOutClose(device), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR) << "built again after a close";
    EXPECT_EQ(midiOutClose(device), MMSYSERR_NOERROR);
}

// Start-up builds ahead from the folder it was started in, then changes into the
// program's folder before the open: a relative MELLOWTINT_SOUNDFONT is the start
// folder's file, and the log line naming it is written in the program's folder.
TEST(SynthesizerAhead, the_font_is_named_where_the_build_began_and_logged_where_it_is_taken) {
    const fs::path installed = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (!fs::exists(installed)) GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
    const fs::path dir = fs::temp_directory_path() / ("synthesizer-test-" + std::to_string(getpid()));
    fs::create_directories(dir / "started" / "empty");
    fs::create_directories(dir / "program");
    fs::create_symlink(installed, dir / "started" / "mine.sf2");
    const fs::path previous = fs::current_path();
    setenv("MELLOWTINT_LOG", "1", 1);
    setenv("MELLOWTINT_SOUNDFONT", "mine.sf2", 1);
    setenv("XDG_DATA_HOME", (dir / "started" / "empty").c_str(), 1);

    fs::current_path(dir / "started");
    winmm::build_synthesizer_ahead();
    fs::current_path(dir / "program");
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    midiOutClose(device);

    std::ifstream log(dir / "program" / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("music: SoundFont " + (dir / "started" / "mine.sf2").string()), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(dir / "started" / "log.txt")) << "nothing logged before the program's folder was entered";
    unsetenv("MELLOWTINT_LOG");
    unsetenv("MELLOWTINT_SOUNDFONT");
    unsetenv("XDG_DATA_HOME");
    fs::current_path(previous);
    fs::remove_all(dir);
}

}  // namespace
