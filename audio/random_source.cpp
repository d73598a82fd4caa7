// The 15-bit generator: state = state x 214013 + 2531011 (mod 2^32), each draw yielding
// bits 16 to 30 of the new state. Reseeds from the clock after every 1000 draws.
#include "audio/random_source.h"

#define RESEED_AFTER_DRAWS 1000
#define ONE_DRAW_LIMIT 32767  // from this high bound on, a draw takes two generator steps

RandomSource::RandomSource() {
    Reseed();
}

void RandomSource::Reseed() {
    state = timeGetTime();
    drawCount = 0;
}

int RandomSource::NextBits() {
    state = state * 214013u + 2531011u;
    return (int)((state >> 16) & 0x7FFF);
}

int RandomSource::Draw(int low, int high) {
    drawCount++;
    if (drawCount > RESEED_AFTER_DRAWS) Reseed();
    int64_t value = NextBits();
    if (high >= ONE_DRAW_LIMIT) value = (value << 15) | NextBits();
    int64_t range = (int64_t)high - low + 1;
    if (range <= 0) return low;  // an empty range has only its low end to give
    return (int)(low + value % range);
}
