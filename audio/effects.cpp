// The effect table and the three ways of playing an effect. PlaySoundA's results are
// handed back and ignored by every caller.
#include "audio/effects.h"

LPCVOID effectTable[EFFECT_COUNT + 1];

void LoadEffects(HINSTANCE hInstance) {
    for (int n = 1; n <= EFFECT_COUNT; ++n) {
        HRSRC found = FindResourceA(hInstance, MAKEINTRESOURCEA(n), "WAVE");
        effectTable[n] = found ? LockResource(LoadResource(hInstance, found)) : NULL;
    }
}

// The image of sound n, or NULL for an empty entry or a number outside the table.
static LPCSTR EffectImage(int sound) {
    if (sound < 1 || sound > EFFECT_COUNT) return NULL;
    return (LPCSTR)effectTable[sound];
}

BOOL PlayEffect(int sound) {
    return PlaySoundA(EffectImage(sound), NULL, SND_ASYNC | SND_MEMORY);
}

BOOL PlayEffectLooped(int sound) {
    return PlaySoundA(EffectImage(sound), NULL, SND_ASYNC | SND_MEMORY | SND_LOOP);
}

BOOL StopEffects() {
    return PlaySoundA(NULL, NULL, 0);
}
