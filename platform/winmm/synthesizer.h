// The MIDI output's synthesiser: FluidSynth's settings, a synth and a General MIDI
// SoundFont. Building one takes about 60 ms (loading libfluidsynth, the synth, the
// SoundFont), so start-up builds it ahead on a thread of its own while the window and
// the program's start-up go on; midiOutOpen takes that one, waiting only for what is
// left of its build, or builds one itself when none was started (tests that call
// WinMain directly, the headless host). Nothing of FluidSynth is loaded ahead when the
// host has no audio device.
#pragma once

#include <string>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace winmm {

struct Synthesizer {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

// From the main thread at start-up, before the working folder changes: with the music on
// in the host options, starts building a synthesiser on a thread of its own, which first
// waits for the host's answer whether there is an audio device.
void build_synthesizer_ahead();

// The synthesiser built ahead, or one built now; null when FluidSynth or a General MIDI
// SoundFont cannot be had. Its log lines (the SoundFont taken, or why none) are written
// here, into the log of the current working folder.
Synthesizer* take_synthesizer();

void destroy_synthesizer(Synthesizer* synthesizer);

// At process end: waits for a build still running and destroys what it built, if
// nobody took it.
void discard_synthesizer_built_ahead();

}  // namespace winmm
