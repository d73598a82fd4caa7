// The FluidSynth functions of the MIDI output, from libfluidsynth opened at the first of
// them (lazy_library.h): a run without music (no audio device, or switched off) does not
// load it.
#include <fluidsynth.h>

#include "kernel/lazy_library.h"

#include "winmm/fluidsynth_library.h"

// constinit makes the compiler reject this definition if it needed code at run time to initialise
// it, so the object is ready before any dynamic initialiser runs, whatever the order of the source
// files. The header declares the same object for the rest of winmm: midiOutOpen asks it for
// available() before it creates a device, and so before its first FluidSynth call. The using
// declaration lets the rows below name it without the namespace.
constinit kernel::LazyLibrary winmm::fluidsynth(MELLOWTINT_FLUIDSYNTH_SONAME, "the music");
using winmm::fluidsynth;

// Each row gives the library object, the return type, the function's name, its parameter list and
// the names of those parameters as call arguments. Both lists stand in parentheses so that their
// commas do not split them into further macro arguments. The names in the last list must keep the
// order and number of the parameters: fluid_synth_noteon has (synth, chan, key, vel) in both. A
// function without parameters, such as new_fluid_settings, pairs (void) with (), since void can
// stand in a declaration but not in a call.
LAZY_FUNCTION(fluidsynth, void, delete_fluid_settings, (fluid_settings_t* settings), (settings))
LAZY_FUNCTION(fluidsynth, void, delete_fluid_synth, (fluid_synth_t* synth), (synth))
LAZY_FUNCTION(fluidsynth, void, fluid_free, (void* ptr), (ptr))
LAZY_FUNCTION(fluidsynth, fluid_log_function_t, fluid_set_log_function, (int level, fluid_log_function_t fun, void* data),
              (level, fun, data))
LAZY_FUNCTION(fluidsynth, int, fluid_settings_dupstr, (fluid_settings_t* settings, const char* name, char** str),
              (settings, name, str))
LAZY_FUNCTION(fluidsynth, int, fluid_settings_setint, (fluid_settings_t* settings, const char* name, int val),
              (settings, name, val))
LAZY_FUNCTION(fluidsynth, int, fluid_settings_setnum, (fluid_settings_t* settings, const char* name, double val),
              (settings, name, val))
LAZY_FUNCTION(fluidsynth, fluid_preset_t*, fluid_sfont_get_preset, (fluid_sfont_t* sfont, int bank, int prenum),
              (sfont, bank, prenum))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_all_notes_off, (fluid_synth_t* synth, int chan), (synth, chan))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_cc, (fluid_synth_t* synth, int chan, int ctrl, int val), (synth, chan, ctrl, val))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_channel_pressure, (fluid_synth_t* synth, int chan, int val), (synth, chan, val))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_get_active_voice_count, (fluid_synth_t* synth), (synth))
LAZY_FUNCTION(fluidsynth, fluid_sfont_t*, fluid_synth_get_sfont_by_id, (fluid_synth_t* synth, int id), (synth, id))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_key_pressure, (fluid_synth_t* synth, int chan, int key, int val),
              (synth, chan, key, val))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_noteoff, (fluid_synth_t* synth, int chan, int key), (synth, chan, key))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_noteon, (fluid_synth_t* synth, int chan, int key, int vel), (synth, chan, key, vel))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_pitch_bend, (fluid_synth_t* synth, int chan, int val), (synth, chan, val))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_program_change, (fluid_synth_t* synth, int chan, int program),
              (synth, chan, program))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_set_interp_method, (fluid_synth_t* synth, int chan, int interp_method),
              (synth, chan, interp_method))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_sfload, (fluid_synth_t* synth, const char* filename, int reset_presets),
              (synth, filename, reset_presets))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_sfunload, (fluid_synth_t* synth, int id, int reset_presets),
              (synth, id, reset_presets))
LAZY_FUNCTION(fluidsynth, int, fluid_synth_write_float,
              (fluid_synth_t* synth, int len, void* lout, int loff, int lincr, void* rout, int roff, int rincr),
              (synth, len, lout, loff, lincr, rout, roff, rincr))
LAZY_FUNCTION(fluidsynth, fluid_settings_t*, new_fluid_settings, (void), ())
LAZY_FUNCTION(fluidsynth, fluid_synth_t*, new_fluid_synth, (fluid_settings_t* settings), (settings))
