// Implements: host::audio_open for the headless host. There is no
// device and no audio thread: the layer's mixer is kept, and a test pulls samples from
// it with render_audio to hear exactly what would have been played.
#include <mutex>

#include "headless.h"
#include "host/host.h"

namespace host {
namespace {

struct AudioSink {
    std::mutex mutex;
    AudioPull pull = nullptr;
    void* user = nullptr;
};
AudioSink& sink() {
    static AudioSink* s = new AudioSink;
    return *s;
}

}  // namespace

bool audio_open(int, AudioPull pull, void* user) {
    std::lock_guard lock(sink().mutex);
    sink().pull = pull;
    sink().user = user;
    return true;
}

}  // namespace host

namespace headless {

bool render_audio(float* stereo, int frames) {
    std::lock_guard lock(host::sink().mutex);
    if (!host::sink().pull) return false;
    host::sink().pull(stereo, frames, host::sink().user);
    return true;
}

}  // namespace headless
