// The layer's one audio output: the effect voice (one WAVE sound at a time, once or
// looped) and the MIDI synthesiser, mixed into the host's audio device. The device is
// opened on first use; with none the sounds are accepted and nothing is heard.
#pragma once

#include <memory>

#include "winmm/wave_image.h"

typedef struct _fluid_synth_t fluid_synth_t;

namespace winmm::mixer {

inline constexpr int sample_rate = 48000;

void open_device();  // once per process: later calls do nothing

// Replaces the playing effect (null: stop it).
void play_effect(std::shared_ptr<const WaveSound> sound, bool loop);

// The synthesiser rendered into the mix (null: none). Detaching waits for a render that
// is running, so the caller may delete the synthesiser afterwards.
void attach_synth(fluid_synth_t* synth);

}  // namespace winmm::mixer
