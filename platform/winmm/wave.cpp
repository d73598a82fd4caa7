// Implements: PlaySoundA for images in memory (SND_MEMORY), once or looped (SND_LOOP),
// asynchronous (SND_ASYNC) or waiting for the end; a null sound or SND_PURGE stops the
// effect. One effect plays at a time: each call first stops the one playing. Sounds
// named by file, alias or resource are not supported and are refused; with no audio
// device every sound is refused. Each image is decoded and resampled to the mixer's
// rate once, when first played, and kept for the next time it is played.
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "host/host.h"
#include "win32.h"
#include "winmm/mixer.h"
#include "winmm/resample.h"
#include "winmm/wave_image.h"

namespace {

constexpr size_t cache_limit = 64;  // the program has 38 sounds

struct Converted {
    // What the image was, so that other bytes at the same address are not taken for it.
    size_t size;
    uint64_t hash;
    std::shared_ptr<const winmm::WaveSound> sound;
};

// FNV-1a over the image's bytes.
uint64_t hash_of(const uint8_t* bytes, size_t size) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3u;
    return hash;
}

// Never destroyed: the audio thread may still hold a sound during process exit.
struct Cache {
    std::mutex mutex;
    std::map<const uint8_t*, Converted> sounds;
};
Cache& cache() {
    static Cache* c = new Cache;
    return *c;
}

// The image's sound at the mixer's rate, or null when the image is refused.
std::shared_ptr<const winmm::WaveSound> sound_of(const uint8_t* image) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    auto decoded_size = [&] { return std::memcmp(image, "RIFF", 4) == 0 ? winmm::wave_image_size(image) : 0; };
    auto it = c.sounds.find(image);
    if (it != c.sounds.end()) {
        const size_t size = decoded_size();
        if (size == it->second.size && hash_of(image, size) == it->second.hash) return it->second.sound;
        c.sounds.erase(it);
    }
    auto decoded = winmm::decode_wave_image(image);
    if (!decoded) return nullptr;
    winmm::WaveSound sound;
    sound.sample_rate = winmm::mixer::sample_rate;
    sound.channels = decoded->channels;
    sound.samples = winmm::resample(decoded->samples, decoded->channels, decoded->sample_rate, sound.sample_rate);
    if (c.sounds.size() >= cache_limit) c.sounds.clear();
    const size_t size = decoded_size();
    Converted& entry = c.sounds[image];
    entry = {size, hash_of(image, size), std::make_shared<const winmm::WaveSound>(std::move(sound))};
    return entry.sound;
}

}  // namespace

BOOL WINAPI PlaySoundA(LPCSTR pszSound, HMODULE, DWORD fdwSound) {
    host::record_sound(pszSound, fdwSound);
    if (!winmm::mixer::open_device()) return FALSE;
    const bool stop = !pszSound || (fdwSound & SND_PURGE);
    const bool loop = fdwSound & SND_LOOP;
    const bool async = fdwSound & SND_ASYNC;
    std::shared_ptr<const winmm::WaveSound> sound;
    if (!stop && (fdwSound & SND_RESOURCE) == SND_MEMORY && (async || !loop)) {
        sound = sound_of(reinterpret_cast<const uint8_t*>(pszSound));
    }
    // A refused sound stops the playing one all the same.
    winmm::mixer::play_effect(sound, loop);
    if (stop) return TRUE;
    if (!sound) return FALSE;
    if (!async) std::this_thread::sleep_for(std::chrono::microseconds(sound->frame_count() * 1000000 / size_t(sound->sample_rate)));
    return TRUE;
}
