// With no General MIDI SoundFont anywhere (the named file missing, the user's folder
// empty, the system's folders hidden by a private mount) the MIDI output fails with
// MIDIERR_NODEVICE at every open, also with a named file that is no SoundFont, and
// stderr says why, that the music is off once.
// The test runs itself again under unshare as root to hide the system's folders;
// elsewhere it is skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "headless.h"
#include "win32.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* hidden = "NO_SOUNDFONT_TEST_HIDDEN";

TEST(NoSoundFont, the_midi_output_fails_as_without_a_device) {
    if (!std::getenv(hidden)) {
        if (geteuid() != 0 || std::system("unshare --mount --propagation private true > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "hiding the system's SoundFonts needs root and unshare";
        const fs::path empty = fs::temp_directory_path() / ("no-soundfont-" + std::to_string(getpid()));
        fs::create_directories(empty);
        std::string script = "for d in /usr/share/soundfonts /usr/share/sounds; do [ ! -d $d ] || mount -t tmpfs none $d || exit 1; done; "
                             "exec env " + std::string(hidden) + "=1 HOME=" + empty.string() + " XDG_DATA_HOME=" + empty.string() +
                             " MELLOWTINT_SOUNDFONT=" + (empty / "missing.sf2").string() + " /proc/" + std::to_string(getpid()) +
                             "/exe --gtest_filter=NoSoundFont.*";
        int status = std::system(("unshare --mount --propagation private sh -c '" + script + "'").c_str());
        fs::remove_all(empty);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test failed with the SoundFonts hidden";
        return;
    }
    testing::internal::CaptureStderr();
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE) << "again";
    const fs::path broken = fs::path(std::getenv("HOME")) / "broken.sf2";
    std::ofstream(broken) << "not a SoundFont";
    setenv("MELLOWTINT_SOUNDFONT", broken.c_str(), 1);
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE) << "a named file that is no SoundFont";
    EXPECT_EQ(device, nullptr);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("MELLOWTINT_SOUNDFONT names no General MIDI SoundFont"), std::string::npos) << errors;
    EXPECT_NE(errors.find("SoundFont: " + broken.string()), std::string::npos) << errors;
    const std::string off = "music is off: no General MIDI SoundFont found";
    EXPECT_NE(errors.find(off), std::string::npos) << errors;
    EXPECT_EQ(errors.find(off), errors.rfind(off)) << "said once";
}

}  // namespace
