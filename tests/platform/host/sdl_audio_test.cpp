// The SDL host's audio device on SDL's disk driver (samples written to a file in real
// time): what the layer pulls reaches the device, a silent pull pauses it and a resume
// brings it back; the device opened at start-up does not stay open for nobody; and where
// no device can be opened, audio_open says so and SDL's audio is not left running. Each
// test runs in a process of its own.
#include <SDL.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "eventually.h"
#include "host/host.h"
#include "host/sdl/sdl_audio.h"

namespace {

using namespace std::chrono_literals;

constexpr float level = 0.25f;

struct Puller {
    std::atomic<int> pulls{0};
    std::atomic<bool> sounding{true};
};

bool pull(float* stereo, int frames, void* user) {
    auto* puller = static_cast<Puller*>(user);
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = level;
    ++puller->pulls;
    return puller->sounding;
}

// Threads of this process that SDL runs for an audio device.
int device_threads() {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks)) {
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) ++count;
    }
    closedir(tasks);
    return count;
}

class SdlAudio : public ::testing::Test {
protected:
    // A file of this process's own: ctest runs the tests of this file side by side.
    static std::string device_file() {
        return testing::TempDir() + "/sdl_audio_test_" + std::to_string(getpid()) + ".raw";
    }

    void start(const std::string& file) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        ASSERT_TRUE(host::start());
    }
};

TEST_F(SdlAudio, what_the_layer_pulls_reaches_the_device_and_a_silent_pull_pauses_it) {
    const std::string file = device_file();
    start(file);
    Puller puller;
    ASSERT_TRUE(host::audio_open(48000, pull, &puller));
    ASSERT_TRUE(eventually([&] { return puller.pulls >= 3; }));

    puller.sounding = false;
    std::this_thread::sleep_for(200ms);  // the next pull is silent and pauses the device
    const int paused_at = puller.pulls;
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(puller.pulls, paused_at) << "nothing is pulled while paused";

    puller.sounding = true;
    host::audio_resume();
    EXPECT_TRUE(eventually([&] { return puller.pulls > paused_at + 2; })) << "a resume pulls again";

    host::stop();
    std::FILE* written = std::fopen(file.c_str(), "rb");
    ASSERT_NE(written, nullptr);
    std::vector<float> samples(65536);
    samples.resize(std::fread(samples.data(), sizeof(float), samples.size(), written));
    std::fclose(written);
    std::remove(file.c_str());
    // The device opened at start-up is paused, and SDL writes silence for it until
    // audio_open takes it: on a busy machine a buffer or two of it come first.
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    const size_t pulled = 3 * 2 * 1024;  // three pulls came before the silent one, of 1024 frames each
    ASSERT_GE(samples.size(), first + pulled);
    for (size_t i = first; i < first + pulled; ++i) ASSERT_EQ(samples[i], level) << "sample " << i;
}

TEST_F(SdlAudio, the_device_opened_at_start_up_is_closed_when_nothing_asks_for_it) {
    const std::string file = device_file();
    start(file);
    ASSERT_TRUE(eventually([] { return device_threads() > 0; })) << "opened at start-up";
    EXPECT_TRUE(eventually([] { return device_threads() == 0; })) << "closed after two seconds";
    Puller puller;
    ASSERT_TRUE(host::audio_open(48000, pull, &puller)) << "and opened again when asked";
    EXPECT_TRUE(eventually([&] { return puller.pulls >= 3; }));
    host::stop();
    std::remove(file.c_str());
}

TEST_F(SdlAudio, with_no_device_audio_open_fails_and_sdl_audio_is_ended) {
    start("/nonexistent-folder/sdl_audio_test.raw");  // the disk driver starts but cannot open
    Puller puller;
    EXPECT_FALSE(host::audio_open(48000, pull, &puller));
    host::sdl::stop_audio();  // waits for the probe
    EXPECT_EQ(SDL_GetCurrentAudioDriver(), nullptr) << "no audio driver left running (nor its threads)";
    EXPECT_EQ(puller.pulls, 0);
    host::stop();
}

}  // namespace
