// With no audio device the MIDI output fails at once and loads nothing of FluidSynth.
// Its own process, since the layer opens its device once per process.
#include <gtest/gtest.h>


#include "headless.h"
#include "library_loaded.h"
#include "win32.h"

namespace {

TEST(NoAudioDevice, the_midi_output_fails_and_nothing_of_the_synthesiser_is_loaded) {
    headless::fail_audio(true);
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(library_loaded("libfluidsynth"));
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE) << "again";
    EXPECT_FALSE(library_loaded("libfluidsynth"));
}

}  // namespace
