// Implements: host::record_sound and host::record_midi for the headless host, and the
// test queries over what they recorded. Calls may come from any thread (MIDI messages
// come from the multimedia timer thread).
#include <chrono>
#include <mutex>

#include "headless.h"
#include "host/host.h"

namespace {

struct AudioRecords {
    std::mutex mutex;
    std::vector<headless::SoundRecord> sounds;
    std::vector<headless::MidiRecord> midi;
};
// Never destroyed: a timer callback may still send during process exit.
AudioRecords& records() {
    static AudioRecords* r = new AudioRecords;
    return *r;
}

uint32_t now_ms() {
    auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

}  // namespace

namespace host {

void record_sound(const void* wave, uint32_t flags) {
    std::lock_guard lock(records().mutex);
    records().sounds.push_back({wave, flags, now_ms()});
}

void record_midi(uint32_t message, uint32_t time_ms) {
    std::lock_guard lock(records().mutex);
    records().midi.push_back({message, time_ms});
}

}  // namespace host

namespace headless {

std::vector<SoundRecord> recorded_sounds() {
    std::lock_guard lock(records().mutex);
    return records().sounds;
}

std::vector<MidiRecord> recorded_midi() {
    std::lock_guard lock(records().mutex);
    return records().midi;
}

void clear_audio_records() {
    std::lock_guard lock(records().mutex);
    records().sounds.clear();
    records().midi.clear();
}

}  // namespace headless
