// Implements: host::audio_open and host::audio_resume over an SDL audio device:
// interleaved stereo float at the layer's rate in buffers of 1024 frames (21 ms at
// 48 kHz: an effect starts that soon, and the thread wakes 47 times a second; SDL
// converts when the device differs). The device is paused while the mixer is silent,
// and closed after two seconds of it by a thread that lives only for that wait, since
// SDL 2 keeps a paused device's thread writing silence; the next sound opens it again. No audio device: audio_open returns
// false and the program runs silently; SDL's audio subsystem is then left for SDL_Quit,
// since closing it after a failed open waits for SDL's audio threads (about 0.1 s).
#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/host.h"

namespace host {
namespace {

constexpr Uint16 buffer_frames = 1024;
constexpr auto close_after = std::chrono::seconds(2);

// Never destroyed: a closing thread may wait in it at process exit.
struct Audio {
    std::mutex mutex;  // opening and closing the device
    std::condition_variable changed;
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

void SDLCALL fill(void*, Uint8* stream, int bytes) {
    Audio& a = audio();
    if (a.pull(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), a.user)) return;
    // The device lock is held here and is recursive, so the callback may pause it. The
    // audio mutex is not taken here: audio_resume holds it while it waits for this lock.
    SDL_PauseAudioDevice(a.device, 1);
    a.silent = true;
    if (!a.closing.exchange(true)) std::thread(close_when_still_silent).detach();
}

SDL_AudioDeviceID open_device() {
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &audio().wanted, nullptr, 0);
    if (id) SDL_PauseAudioDevice(id, 0);
    return id;
}

}  // namespace

bool audio_open(int sample_rate, AudioPull pull, void* user) {
    Audio& a = audio();
    std::lock_guard lock(a.mutex);
    if (a.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    a.pull = pull;
    a.user = user;
    a.wanted.freq = sample_rate;
    a.wanted.format = AUDIO_F32SYS;
    a.wanted.channels = 2;
    a.wanted.samples = buffer_frames;
    a.wanted.callback = fill;
    a.device = open_device();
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
