// The music's synthesiser built ahead while the SDL host starts, as the process entry
// does it: the build waits for the host's answer, which comes from the audio probe run
// beside SDL's events and video (SDL's dummy video, its disk audio). With a device the
// build loads FluidSynth before any open, midiOutOpen takes it and a note reaches the
// device; with none nothing of FluidSynth is loaded and midiOutOpen fails. Each test
// runs in a process of its own (the layer opens its device and its synthesiser's
// library once per process), also under ThreadSanitizer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "eventually.h"
#include "host/host.h"
#include "win32.h"
#include "winmm/synthesizer.h"

namespace {

using namespace std::chrono_literals;

bool fluidsynth_loaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libfluidsynth") != std::string::npos) return true;
    }
    return false;
}

// The entry's order: the build begins, then the host starts with its audio probe.
void start_with_build_ahead(const std::string& device_file) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", device_file.c_str(), 1);
    winmm::build_synthesizer_ahead();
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

TEST(SdlSynthesizerAhead, with_a_device_the_build_begins_before_the_open_and_a_note_reaches_the_device) {
    const std::string file = testing::TempDir() + "/sdl_synthesizer_test_" + std::to_string(getpid()) + ".raw";
    start_with_build_ahead(file);
    EXPECT_TRUE(eventually(fluidsynth_loaded)) << "loaded by the build, before any open";
    HMIDIOUT device = nullptr;
    ASSERT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR) << "is a General MIDI SoundFont installed?";
    midiOutShortMsg(device, 0x0013C0);  // an organ, which sounds for as long as it is held
    midiOutShortMsg(device, 0x7F3C90);
    std::this_thread::sleep_for(600ms);  // past the music's delay behind the clock, in real time
    midiOutClose(device);
    host::stop();
    winmm::discard_synthesizer_built_ahead();
    EXPECT_GT(peak_of(file), 0.01f);
    std::remove(file.c_str());
}

TEST(SdlSynthesizerAhead, with_no_device_nothing_of_fluidsynth_is_loaded_and_the_open_fails) {
    start_with_build_ahead("/nonexistent-folder/sdl_synthesizer_test.raw");  // the disk driver cannot open
    winmm::discard_synthesizer_built_ahead();  // the build has ended
    EXPECT_FALSE(fluidsynth_loaded());
    HMIDIOUT device = nullptr;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
    EXPECT_FALSE(fluidsynth_loaded());
    host::stop();
}

}  // namespace
