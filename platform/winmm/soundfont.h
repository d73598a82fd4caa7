// Finding and loading a General MIDI SoundFont for the synthesiser.
#pragma once

#include <string>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace winmm {

// The SoundFonts there are, in the order to try them: the file named by
// MELLOWTINT_SOUNDFONT; the fonts in ~/.local/share/soundfonts; TimGM6mb.sf2 in the
// system's folders (small and complete: the synthesiser stays near 8 MB); FluidSynth's
// own default (synth.default-soundfont); every other .sf2 and .sf3 in
// /usr/share/soundfonts, /usr/share/sounds/sf2 and /usr/share/sounds/sf3. With none, the
// log and stderr say so (once per process, here or at the load) and the list is empty.
std::vector<std::string> find_soundfonts(fluid_settings_t* settings);

// Loads the first of fonts that holds a General MIDI piano. The log names the one used
// (and stderr, the first time); with none, false. A named file that is missing or no
// such SoundFont is reported on stderr, at the search or here.
bool load_soundfont(fluid_synth_t* synth, const std::vector<std::string>& fonts);

}  // namespace winmm
