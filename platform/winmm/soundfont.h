// Finding and loading a General MIDI SoundFont for the synthesiser.
#pragma once

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace winmm {

// Loads the first SoundFont that holds a General MIDI piano, trying in turn: the file
// named by MELLOWTINT_SOUNDFONT; the fonts in ~/.local/share/soundfonts; TimGM6mb.sf2 in
// the system's folders (small and complete: the synthesiser stays near 8 MB); FluidSynth's
// own default (synth.default-soundfont); every other .sf2 and .sf3 in /usr/share/soundfonts,
// /usr/share/sounds/sf2 and /usr/share/sounds/sf3. The log names the one used (and stderr,
// the first time); with none,
// the log and stderr say so (once per process) and this returns false.
bool load_soundfont(fluid_synth_t* synth, fluid_settings_t* settings);

}  // namespace winmm
