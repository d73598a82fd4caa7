// The layer's one audio output: the effects (one WAVE sound at a time, once or looped,
// a new one crossfading over the old in 3 ms) and the MIDI synthesiser (music_stream.h),
// mixed into the host's audio device at 48 kHz. The device is opened on first use; with
// none, open_device fails and nothing is heard. While nothing sounds, nothing is
// rendered and the host's device is paused; the next sound wakes it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "winmm/music_stream.h"
#include "winmm/wave_image.h"

namespace winmm::mixer {

inline constexpr int sample_rate = 48000;
// The effects sit about 6 dB above the music, and together they peak below -1 dBFS.
inline constexpr float effect_level = 0.7f;

bool open_device();  // opens once per process; later calls give the first result

// Replaces the playing effect (null: stop it); the sound must be at sample_rate.
void play_effect(std::shared_ptr<const WaveSound> sound, bool loop);

// The synthesiser rendered into the mix (null: none), from any thread; it plays what was
// sent before it came (send_midi). Detaching fades the music out while the device plays
// (5 ms), and waits for a render that is running, so the caller may delete the
// synthesiser afterwards.
void attach_synth(fluid_synth_t* synth);
void detach_synth();
bool has_synth();  // the MIDI output's, once it is made

// A MIDI message (MusicStream::reset_message: a reset) for the synthesiser, played at
// `at`; `timed`: at is the due time of the timer period that sent it.
void send_midi(uint32_t message, std::chrono::steady_clock::time_point at, bool timed);

MusicStream::Stats music_stats();

}  // namespace winmm::mixer
