// Where the synthesiser finds its SoundFont: the user's file named in the environment,
// then the user's folder, then the system's; the log names the one taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <unistd.h>

#include "win32.h"

namespace {

namespace fs = std::filesystem;

// An installed General MIDI SoundFont to link to, or empty.
std::string installed_soundfont() {
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        if (fs::exists(path)) return path;
    }
    return {};
}

class SoundFontTest : public testing::Test {
protected:
    void SetUp() override {
        font = installed_soundfont();
        if (font.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
        dir = fs::temp_directory_path() / ("soundfont-test-" + std::to_string(getpid()));
        fs::create_directories(dir / "data" / "soundfonts");
        previous = fs::current_path();
        fs::current_path(dir);
        setenv("MELLOWTINT_LOG", "1", 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        unsetenv("MELLOWTINT_SOUNDFONT");
    }
    void TearDown() override {
        if (font.empty()) return;
        unsetenv("MELLOWTINT_LOG");
        unsetenv("XDG_DATA_HOME");
        unsetenv("MELLOWTINT_SOUNDFONT");
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    // Opens and closes the MIDI output; returns what the log says about the SoundFont.
    std::string open_and_read_log() {
        fs::remove(dir / "log.txt");
        HMIDIOUT device;
        EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        midiOutClose(device);
        std::ifstream log(dir / "log.txt");
        std::string all((std::istreambuf_iterator<char>(log)), {});
        return all;
    }

    std::string font;
    fs::path dir, previous;
};

TEST_F(SoundFontTest, the_file_named_in_the_environment_comes_first) {
    fs::create_symlink(font, dir / "data" / "soundfonts" / "other.sf2");
    fs::create_symlink(font, dir / "mine.sf2");
    setenv("MELLOWTINT_SOUNDFONT", (dir / "mine.sf2").c_str(), 1);
    EXPECT_NE(open_and_read_log().find("music: SoundFont " + (dir / "mine.sf2").string()), std::string::npos);
}

TEST_F(SoundFontTest, a_font_in_the_user_s_folder_comes_before_the_system_s) {
    fs::create_symlink(font, dir / "data" / "soundfonts" / "piano.sf2");
    EXPECT_NE(open_and_read_log().find("music: SoundFont " + (dir / "data" / "soundfonts" / "piano.sf2").string()),
              std::string::npos);
}

// Text, turned down at the search; and a SoundFont's first bytes with nothing after
// them, which only the load finds out.
TEST_F(SoundFontTest, a_named_file_that_is_no_soundfont_is_reported_and_the_next_one_taken) {
    const std::pair<const char*, std::string> cases[] = {
        {"text", "not a SoundFont"},
        {"a SoundFont's header alone", std::string("RIFF\x04\0\0\0sfbk", 12)},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        std::ofstream(dir / "broken.sf2", std::ios::binary) << content;
        setenv("MELLOWTINT_SOUNDFONT", (dir / "broken.sf2").c_str(), 1);
        testing::internal::CaptureStderr();
        std::string log = open_and_read_log();
        std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("names no General MIDI SoundFont: " + (dir / "broken.sf2").string()), std::string::npos) << log;
        EXPECT_NE(errors.find("names no General MIDI SoundFont"), std::string::npos);
        EXPECT_NE(log.find("music: SoundFont /"), std::string::npos) << "a system font instead: " << log;
    }
}

}  // namespace
