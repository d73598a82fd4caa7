// The effect table over the program's own WAVE resources, and the three calls that play
// from it, as the headless host records them.
#include <gtest/gtest.h>

#include "audio/effects.h"
#include "headless.h"

namespace {

// Checks the effect calls by what reaches the headless host: the wave pointer and flags of the
// recorded sounds, or the samples rendered afterwards. The fixture loads the effect table from the
// running module before each test and then empties the audio records, so that counts start at
// zero.
class EffectsTest : public testing::Test {
protected:
    void SetUp() override {
        LoadEffects(GetModuleHandleA(NULL));
        headless::clear_audio_records();
    }
};

TEST_F(EffectsTest, every_sound_of_the_table_is_a_playable_wave_image) {
    for (int n = 1; n <= EFFECT_COUNT; ++n) {
        ASSERT_NE(effectTable[n], nullptr) << "sound " << n;
        EXPECT_TRUE(PlayEffect(n)) << "sound " << n << " was refused";
    }
    StopEffects();
}

TEST_F(EffectsTest, effects_play_from_memory_once_looped_or_not_at_all) {
    PlayEffect(SOUND_CLEAR);
    PlayEffectLooped(SOUND_FILL_LOOP);
    StopEffects();
    PlayEffect(0);
    PlayEffectLooped(EFFECT_COUNT + 1);
    auto records = headless::recorded_sounds();
    // Five calls leave five records: the numbers outside the table, 0 and EFFECT_COUNT + 1, are
    // recorded too, as a null wave.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].wave, effectTable[SOUND_CLEAR]);
    EXPECT_EQ(records[0].flags, uint32_t(SND_ASYNC | SND_MEMORY));
    EXPECT_EQ(records[1].wave, effectTable[SOUND_FILL_LOOP]);
    EXPECT_EQ(records[1].flags, uint32_t(SND_ASYNC | SND_MEMORY | SND_LOOP));
    EXPECT_EQ(records[2].wave, nullptr);
    EXPECT_EQ(records[2].flags, 0u);
    EXPECT_EQ(records[3].wave, nullptr) << "no entry 0: the playing effect stops";
    EXPECT_EQ(records[4].wave, nullptr);
}

TEST_F(EffectsTest, empty_entry_stops_the_playing_effect) {
    LPCVOID saved = effectTable[SOUND_COLOUR_CLICK];
    effectTable[SOUND_COLOUR_CLICK] = NULL;
    // A looping sound has to be playing first, or the silence checked below would prove nothing.
    PlayEffectLooped(SOUND_FILL_LOOP);
    PlayEffect(SOUND_COLOUR_CLICK);
    // Put back before the assertions, so that a failing one cannot leave the table with a hole.
    effectTable[SOUND_COLOUR_CLICK] = saved;
    std::vector<float> out(2 * 64);
    ASSERT_TRUE(headless::render_audio(out.data(), 64));
    EXPECT_EQ(out, std::vector<float>(2 * 64, 0.0f));
}

}  // namespace
