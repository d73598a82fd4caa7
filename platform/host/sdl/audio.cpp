// Implements: host::audio_open and host::audio_resume over an SDL audio device:
// interleaved stereo float at the layer's rate in buffers of 1024 frames (21 ms at
// 48 kHz: an effect starts that soon, and the thread wakes 47 times a second; SDL
// converts when the device differs). The device is paused while the mixer is silent,
// and closed after two seconds of it by a thread that lives only for that wait, since
// SDL 2 keeps a paused device's thread writing silence; the next sound opens it again.
// The device is first opened at start-up, paused, on a thread of its own, so that
// start-up does not wait for it; audio_open takes it (or, after two seconds, opens it
// again). With none, that thread also ends SDL's audio (its device-watching thread wakes
// ten times a second, and ending it waits up to 0.1 s), audio_open returns false and the
// program runs silently.
// NOTE: SDL's audio is started with SDL_AudioInit, not SDL_InitSubSystem, whose counts
// are not safe from two threads; stop_audio ends it.
#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/host.h"
#include "sdl_audio.h"

namespace host {
namespace {

constexpr int probe_rate = 48000;  // the layer's mixer rate; audio_open opens again for another
constexpr Uint16 buffer_frames = 1024;
constexpr auto close_after = std::chrono::seconds(2);

// Never destroyed: a closing thread may wait in it at process exit.
struct Audio {
    std::mutex mutex;  // the probe's answer, opening and closing the device
    std::condition_variable changed;
    std::thread probe;
    bool answered = false;
    bool present = false;  // the answer: SDL's audio runs and a device could be opened
    std::atomic<SDL_AudioDeviceID> device{0};
    std::atomic<bool> silent{false};  // the mixer had nothing to play: the device is paused
    std::atomic<bool> closing{false};  // a thread waits to close the device
    SDL_AudioSpec wanted{};
    AudioPull pull = nullptr;
    void* user = nullptr;
};
Audio& audio() {
    static Audio* a = new Audio;
    return *a;
}

void SDLCALL fill(void*, Uint8* stream, int bytes);

SDL_AudioSpec spec_for(int sample_rate) {
    SDL_AudioSpec spec{};
    spec.freq = sample_rate;
    spec.format = AUDIO_F32SYS;
    spec.channels = 2;
    spec.samples = buffer_frames;
    spec.callback = fill;
    return spec;
}

// Closes the device if it stays silent for close_after.
void close_when_still_silent() {
    pthread_setname_np(pthread_self(), "audio-closer");
    Audio& a = audio();
    std::unique_lock lock(a.mutex);
    if (!a.changed.wait_for(lock, close_after, [&] { return !a.silent; }) && a.device) {
        SDL_CloseAudioDevice(a.device);
        a.device = 0;
    }
    a.closing = false;
}

// The device is paused: it is closed unless a sound comes within close_after.
void close_unless_woken() {
    Audio& a = audio();
    a.silent = true;
    if (!a.closing.exchange(true)) std::thread(close_when_still_silent).detach();
}

// Opens the device, paused, and keeps it for audio_open, which comes within a second of
// start-up when the program plays music or a sound.
void find_device() {
    pthread_setname_np(pthread_self(), "audio-probe");
    Audio& a = audio();
    bool present = SDL_AudioInit(nullptr) == 0;
    {
        std::lock_guard lock(a.mutex);
        if (present) {
            a.wanted = spec_for(probe_rate);
            a.device = SDL_OpenAudioDevice(nullptr, 0, &a.wanted, nullptr, 0);
            present = a.device != 0;
        }
        if (present) close_unless_woken();
        a.answered = true;
        a.present = present;
    }
    a.changed.notify_all();
    if (!present) SDL_AudioQuit();
    SDL_TLSCleanup();  // SDL's data of this thread, such as the open's error message
}

void SDLCALL fill(void*, Uint8* stream, int bytes) {
    Audio& a = audio();
    if (a.pull(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), a.user)) return;
    // The device lock is held here and is recursive, so the callback may pause it. The
    // audio mutex is not taken here: audio_resume holds it while it waits for this lock.
    SDL_PauseAudioDevice(a.device, 1);
    close_unless_woken();
}

SDL_AudioDeviceID open_device() {
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &audio().wanted, nullptr, 0);
    if (id) SDL_PauseAudioDevice(id, 0);
    return id;
}

}  // namespace

namespace sdl {

void start_audio_probe() {
    Audio& a = audio();
    std::lock_guard lock(a.mutex);
    if (!a.probe.joinable() && !a.answered) a.probe = std::thread(find_device);
}

void stop_audio() {
    Audio& a = audio();
    if (a.probe.joinable()) a.probe.join();
    std::lock_guard lock(a.mutex);
    if (a.device) SDL_CloseAudioDevice(a.device);
    a.device = 0;
    if (a.present) SDL_AudioQuit();
    a.present = false;
}

}  // namespace sdl

bool audio_open(int sample_rate, AudioPull pull, void* user) {
    sdl::start_audio_probe();  // at once, if start-up did not
    Audio& a = audio();
    std::unique_lock lock(a.mutex);
    a.changed.wait(lock, [&] { return a.answered; });
    if (!a.present) return false;
    if (a.device && a.wanted.freq != sample_rate) {
        SDL_CloseAudioDevice(a.device);
        a.device = 0;
    }
    a.pull = pull;
    a.user = user;
    a.wanted = spec_for(sample_rate);
    if (a.device) {
        SDL_PauseAudioDevice(a.device, 0);
    } else {
        a.device = open_device();
    }
    a.silent = false;
    a.changed.notify_all();
    return a.device != 0;
}

void audio_resume() {
    Audio& a = audio();
    std::lock_guard lock(a.mutex);
    if (!a.device) {
        a.device = open_device();
    } else {
        SDL_PauseAudioDevice(a.device, 0);  // waits for a pull that is running
    }
    a.silent = false;
    a.changed.notify_all();
}

}  // namespace host
