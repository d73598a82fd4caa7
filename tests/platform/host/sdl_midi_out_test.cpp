// The MIDI output on the SDL host (SDL's dummy video, its disk audio), its audio probe
// begun by the host's start: with a device midiOutOpen succeeds and a note reaches the
// device; with none it fails and nothing of FluidSynth is loaded. Each test runs in a
// process of its own (the layer opens its device and its synthesiser's library once
// per process), also under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "library_loaded.h"
#include "win32.h"

namespace {

using namespace std::chrono_literals;

void start(const std::string& device_file) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", device_file.c_str(), 1);
    ASSERT_TRUE(host::start());
}

float peak_of(const std::string& file) {
    std::FILE* written = std::fopen(file.c_str(), "rb");
    if (!written) return 0;
    std::vector<float> samples(1 << 18);
    samples.resize(std::fread(samples.data(), sizeof(float), samples.size(), written));
    std::fclose(written);
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(SdlMidiOut, with_a_device_the_open_succeeds_and_a_note_reaches_the_device) {
    const std::string file = testing::TempDir() + "/sdl_midi_out_test_" + std::to_string(getpid()) + ".raw";
    start(file);
    HMIDIOUT device = nullptr;
    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR) << "is a General MIDI SoundFont installed?";
    midiOutShortMsg(device, 0x0013C0);  // an organ, which sounds for as long as it is held
    midiOutShortMsg(device, 0x7F3C90);
    std::this_thread::sleep_for(600ms);  // past the music's delay behind the clock, in real time
    midiOutClose(device);
    host::stop();
    EXPECT_GT(peak_of(file), 0.01f);
    std::remove(file.c_str());
}

TEST(SdlMidiOut, with_no_device_the_open_fails_and_nothing_of_fluidsynth_is_loaded) {
    start("/nonexistent-folder/sdl_midi_out_test.raw");  // the disk driver cannot open
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(library_loaded("libfluidsynth"));
    host::stop();
}

}  // namespace
