// Implements: host::audio_open and host::audio_resume over an SDL audio device:
// interleaved stereo float at the layer's rate in buffers of 1024 frames (21 ms at
// 48 kHz: an effect starts that soon, and the thread wakes 47 times a second; SDL
// converts when the device differs). The device is paused while the mixer is silent.
// NOTE: SDL 2 keeps its audio thread writing silence to a paused device; it renders
// nothing of ours. No audio device: audio_open returns false and the program runs
// silently; SDL's audio subsystem is then left for SDL_Quit, since closing it after a
// failed open waits for SDL's audio threads (about 0.1 s).
#include <SDL.h>

#include "host/host.h"

namespace host {
namespace {

constexpr Uint16 buffer_frames = 1024;

SDL_AudioDeviceID device = 0;
AudioPull pull_function = nullptr;
void* pull_user = nullptr;

void SDLCALL fill(void*, Uint8* stream, int bytes) {
    // The device lock is held here and is recursive, so the callback may pause it.
    if (!pull_function(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), pull_user)) {
        SDL_PauseAudioDevice(device, 1);
    }
}

}  // namespace

bool audio_open(int sample_rate, AudioPull pull, void* user) {
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    pull_function = pull;
    pull_user = user;
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = buffer_frames;
    wanted.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device) return false;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void audio_resume() {
    if (device) SDL_PauseAudioDevice(device, 0);
}

}  // namespace host
