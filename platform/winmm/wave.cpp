// Implements: PlaySoundA for images in memory (SND_MEMORY), once or looped (SND_LOOP),
// asynchronous (SND_ASYNC) or waiting for the end; a null sound or SND_PURGE stops the
// effect. One effect plays at a time: each call first stops the one playing. Sounds
// named by file, alias or resource are not supported and are refused.
#include <chrono>
#include <memory>
#include <thread>

#include "host/host.h"
#include "win32.h"
#include "winmm/mixer.h"
#include "winmm/wave_image.h"

BOOL WINAPI PlaySoundA(LPCSTR pszSound, HMODULE, DWORD fdwSound) {
    host::record_sound(pszSound, fdwSound);
    winmm::mixer::open_device();
    winmm::mixer::play_effect(nullptr, false);
    if (!pszSound || (fdwSound & SND_PURGE)) return TRUE;
    if ((fdwSound & SND_RESOURCE) != SND_MEMORY) return FALSE;
    const bool loop = fdwSound & SND_LOOP;
    const bool async = fdwSound & SND_ASYNC;
    if (loop && !async) return FALSE;
    auto sound = winmm::decode_wave_image(reinterpret_cast<const uint8_t*>(pszSound));
    if (!sound) return FALSE;
    auto duration = std::chrono::microseconds(sound->frame_count() * 1000000 / sound->sample_rate);
    winmm::mixer::play_effect(std::make_shared<const winmm::WaveSound>(std::move(*sound)), loop);
    if (!async) std::this_thread::sleep_for(duration);
    return TRUE;
}
