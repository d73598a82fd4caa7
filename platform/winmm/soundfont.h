// Finding and loading a General MIDI SoundFont for the synthesiser.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kernel/diagnostics.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace winmm {

// What a load found, and the lines it has for the log (and stderr). The lines wait for
// tell(), so that a load on another thread, begun before start-up has changed into the
// working folder, writes them into the log of that folder when it is taken.
struct SoundFontChoice {
    bool loaded = false;
    std::vector<std::pair<std::string, kernel::Also>> lines;

    void tell() const;
};

// The file named by MELLOWTINT_SOUNDFONT, a relative name taken from the current working
// folder; empty when none is named.
std::string named_soundfont();

// Loads the first SoundFont that holds a General MIDI piano, trying in turn: `named`
// (named_soundfont() at the time the synthesiser's build began); the fonts in
// ~/.local/share/soundfonts; TimGM6mb.sf2 in the system's folders (small and complete:
// the synthesiser stays near 8 MB); FluidSynth's own default (synth.default-soundfont);
// every other .sf2 and .sf3 in /usr/share/soundfonts, /usr/share/sounds/sf2 and
// /usr/share/sounds/sf3. The lines name the one used (and stderr, the first time); with
// none, the log and stderr say so (once per process).
SoundFontChoice load_soundfont(fluid_synth_t* synth, fluid_settings_t* settings, const std::string& named);

}  // namespace winmm
