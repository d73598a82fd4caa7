// The fill sound picker: cycles of 34 without repeats, the walk to the next unused
// number, and the clearing rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/no_repeat_picker.h"
#include "audio/random_source.h"

namespace {

// Checks the picker against the shared randomSource it draws from. SetUp clears the flags and
// fixes the generator's state and count, so each test begins from a known point. The tests then
// set flags by hand, peek at the coming draw with next_draw, and compare it with the pick; the
// peek has to come before Pick, which moves the generator on.
class NoRepeatPickerTest : public testing::Test {
protected:
    void SetUp() override {
        std::memset(picker.used, 0, sizeof picker.used);
        randomSource.state = 2024;
        randomSource.drawCount = 0;
    }
    // The number the picker's next draw will give.
    static int next_draw() {
        // Draws from a copy, so the peek leaves the real generator where Pick will find it.
        RandomSource probe = randomSource;
        return probe.Draw(1, 34);
    }
    NoRepeatPicker picker{};
};

TEST_F(NoRepeatPickerTest, every_block_of_34_picks_holds_each_sound_once) {
    for (int block = 0; block < 40; ++block) {
        std::vector<int> picks;
        for (int i = 0; i < 34; ++i) picks.push_back(picker.Pick(1, 34));
        std::sort(picks.begin(), picks.end());
        std::vector<int> all(34);
        for (int i = 0; i < 34; ++i) all[i] = i + 1;
        ASSERT_EQ(picks, all) << "block " << block;
    }
    EXPECT_EQ(picker.used[0], 0);
}

TEST_F(NoRepeatPickerTest, pick_is_the_first_unused_number_at_or_after_the_draw_wrapping_to_one) {
    uint32_t seed = 1;
    // Finds a seed whose draw is 30, so the cases differ only in their flags: with 30, 31 and 33
    // used, the walk passes 30 and 31 and stops at 32.
    for (randomSource.state = seed; next_draw() != 30; randomSource.state = ++seed) {}
    struct Case {
        std::vector<int> used;
        int expected;
    };
    const Case cases[] = {
        {{}, 30},
        {{30}, 31},
        {{30, 31, 33}, 32},
        {{30, 31, 32, 33, 34}, 1},
        {{30, 31, 32, 33, 34, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        std::memset(picker.used, 0, sizeof picker.used);
        for (int n : c.used) picker.used[n] = 1;
        randomSource.state = seed;
        EXPECT_EQ(picker.Pick(1, 34), c.expected);
        EXPECT_EQ(picker.used[c.expected], 1);
        EXPECT_EQ(int(std::count(std::begin(picker.used), std::end(picker.used), 1)), int(c.used.size()) + 1);
    }
}

TEST_F(NoRepeatPickerTest, pick_that_clears_the_flags_never_returns_the_number_it_drew_first) {
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        // With no number free, Pick has to clear the flags; only its own pick is marked
        // afterwards, so the number drawn first is still to come in the new cycle.
        for (int n = 1; n <= 34; ++n) picker.used[n] = 1;
        randomSource.state = seed;
        int first = next_draw();
        int pick = picker.Pick(1, 34);
        ASSERT_NE(pick, first) << "seed " << seed;
        ASSERT_GE(pick, 1);
        ASSERT_LE(pick, 34);
        for (int n = 1; n <= 34; ++n) ASSERT_EQ(picker.used[n], n == pick) << "seed " << seed << " flag " << n;
    }
}

}  // namespace
