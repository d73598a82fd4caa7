// The 38 sound effects: WAVE resources 1 to 38, loaded and locked once at start-up and
// played straight from memory through PlaySoundA. One effect sounds at a time; a new one
// replaces the one playing, and a looped one runs until the next effect or StopEffects.
#pragma once

#include "win32.h"

#define EFFECT_COUNT 38
// Sound numbers by use.
#define SOUND_FILL_FIRST 1    // 1 to 34: the fill sounds, chosen by noRepeatPicker
#define SOUND_FILL_LAST 34
#define SOUND_FILL_LOOP 35    // looped while a long flood fill runs
#define SOUND_CLEAR_LOOP 36   // looped while a long clear animation runs
#define SOUND_CLEAR 37        // at the start of the clear animation
#define SOUND_COLOUR_CLICK 38 // a colour-group or shade button is pressed

// Entry n holds the locked RIFF/WAVE image of sound n (null when its resource is
// missing); entry 0 is unused. Filled by LoadEffects, never released.
extern LPCVOID effectTable[EFFECT_COUNT + 1];

void LoadEffects(HINSTANCE hInstance);
BOOL PlayEffect(int sound);        // once, asynchronously; an empty entry stops the effect
BOOL PlayEffectLooped(int sound);  // repeats until another effect starts or StopEffects
BOOL StopEffects();
