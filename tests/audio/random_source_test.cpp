// The 15-bit generator behind the fill sounds, with fixed seeds.
#include <gtest/gtest.h>

#include "audio/random_source.h"

namespace {

// Recomputes the generator beside RandomSource and compares the two. step advances the 32-bit
// state, wrapping on overflow, and bits takes the 15 bits above its low half. The tests start from
// seeded sources, follow the state through one or two steps per draw, and end with the reseed from
// the clock, where the seed is known only as a range.
uint32_t step(uint32_t state) { return state * 214013u + 2531011u; }
int bits(uint32_t state) { return int(state >> 16 & 0x7FFF); }

// The constructor takes its seed from the clock, so both fields are overwritten to make the draws
// repeatable.
RandomSource seeded(uint32_t seed, int32_t count = 0) {
    RandomSource source;
    source.state = seed;
    source.drawCount = count;
    return source;
}

TEST(RandomSource, generator_gives_the_known_sequence_of_seed_one) {
    RandomSource source = seeded(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(source.NextBits(), value);
}

TEST(RandomSource, draw_below_32767_takes_one_generator_step) {
    RandomSource source = seeded(12345);
    uint32_t after = step(12345);
    EXPECT_EQ(source.Draw(1, 34), 1 + bits(after) % 34);
    EXPECT_EQ(source.state, after);
    EXPECT_EQ(source.drawCount, 1);
    source = seeded(12345);
    EXPECT_EQ(source.Draw(0, 32766), bits(after) % 32767);
}

TEST(RandomSource, draw_at_or_above_32767_combines_two_steps_into_30_bits) {
    uint32_t first = step(777), second = step(first);
    // The first step gives the high 15 bits. The full 30-bit range leaves the combined value
    // unreduced.
    int combined = bits(first) << 15 | bits(second);
    RandomSource source = seeded(777);
    EXPECT_EQ(source.Draw(0, 0x3FFFFFFF), combined);
    EXPECT_EQ(source.state, second);
    source = seeded(777);
    // The distance between the bounds decides, not the upper bound: 10 to 32777 is 32767 apart, so
    // two steps are taken and reduced to 32768 values.
    EXPECT_EQ(source.Draw(10, 32767 + 10), 10 + combined % 32768);
    EXPECT_EQ(source.state, second);
}

TEST(RandomSource, construction_seeds_from_the_clock_with_the_count_at_zero) {
    DWORD before = timeGetTime();
    RandomSource source;
    DWORD after = timeGetTime();
    EXPECT_EQ(source.drawCount, 0);
    EXPECT_GE(source.state, before);
    EXPECT_LE(source.state, after);
}

TEST(RandomSource, first_seed_serves_1000_draws_and_the_1001st_reseeds_before_drawing) {
    RandomSource source = seeded(99);
    uint32_t state = 99;
    for (int i = 0; i < 1000; ++i) {
        source.Draw(1, 34);
        state = step(state);
    }
    EXPECT_EQ(source.state, state) << "no reseed in the first 1000 draws";
    EXPECT_EQ(source.drawCount, 1000);
    DWORD before = timeGetTime();
    int value = source.Draw(1, 34);
    DWORD after = timeGetTime();
    // The draw that reseeds leaves the count at 0; the next one makes it 1.
    EXPECT_EQ(source.drawCount, 0);
    bool from_a_clock_seed = false;
    // The seed may be any tick between the two readings, so each is tried.
    for (DWORD seed = before; seed <= after; ++seed) {
        from_a_clock_seed |= source.state == step(seed) && value == 1 + bits(step(seed)) % 34;
    }
    EXPECT_TRUE(from_a_clock_seed);
    source.Draw(1, 34);
    EXPECT_EQ(source.drawCount, 1);
}

}  // namespace
