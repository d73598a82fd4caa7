// With no audio device the MIDI output fails at once and loads nothing of FluidSynth.
// Its own process, since the layer opens its device once per process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "headless.h"
#include "win32.h"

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
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(fluidsynth_loaded());
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE) << "again";
    EXPECT_FALSE(fluidsynth_loaded());
}

}  // namespace
