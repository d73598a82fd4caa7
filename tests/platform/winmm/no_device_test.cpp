// With no audio device the MIDI output fails at once, and a build ahead at start-up loads
// nothing of FluidSynth. Its own process, since the layer opens its device once per process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "headless.h"
#include "win32.h"
#include "winmm/synthesizer.h"

namespace {

bool fluidsynth_loaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libfluidsynth") != std::string::npos) return true;
    }
    return false;
}

TEST(NoAudioDevice, the_midi_output_fails_and_nothing_of_the_synthesiser_is_loaded) {
    headless::fail_audio(true);
    winmm::build_synthesizer_ahead();
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
    EXPECT_EQ(device, nullptr);
    winmm::discard_synthesizer_built_ahead();  // the build, if any, has ended
    EXPECT_FALSE(fluidsynth_loaded());
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE) << "again";
    EXPECT_FALSE(fluidsynth_loaded());
}

}  // namespace
