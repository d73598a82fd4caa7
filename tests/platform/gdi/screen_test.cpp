// The screen's change marks on the headless host: a present shows the marked pixels and
// no others, so pixels written behind the layer's back show exactly where a mark fell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "gdi/screen.h"
#include "headless.h"
#include "kernel/clock.h"

namespace {

constexpr uint32_t kWritten = 0x00ABCDEF;

void Present() { ASSERT_TRUE(gdi::present_screen_when_due(kernel::monotonic_us() + 10'000'000)); }

struct ScreenRun {
    int y, left, right;
};

class ScreenRuns : public ::testing::TestWithParam<ScreenRun> {
protected:
    void SetUp() override {
        headless::reset();
        ClearScreen();
    }
    void TearDown() override {
        ClearScreen();
        headless::reset();
    }
    static void ClearScreen() {
        std::fill_n(gdi::screen_pixels(), size_t(gdi::screen_stride()) * 600, 0u);
        gdi::mark_screen_changed(RECT{0, 0, 800, 600});
        Present();
    }

    // Writes the rows around the run on the screen without a mark, marks the run with
    // `mark`, presents, and expects exactly the run's pixels to show what was written.
    template <typename Mark>
    void ExpectOnlyTheRunShown(Mark mark) {
        const ScreenRun run = GetParam();
        uint32_t* screen = gdi::screen_pixels();
        for (int y = run.y - 1; y <= run.y + 1; ++y)
            if (y >= 0 && y < 600)
                for (int x = 0; x < 800; ++x) screen[size_t(y) * size_t(gdi::screen_stride()) + x] = kWritten;
        const uint64_t draws = gdi::screen_draws();
        mark(run);
        const bool visible = run.y >= 0 && run.y < 600 && run.left < 800 && run.right > 0 && run.left < run.right;
        EXPECT_EQ(gdi::screen_draws(), draws + (visible ? 1 : 0));
        EXPECT_EQ(gdi::present_screen_when_due(kernel::monotonic_us() + 10'000'000), visible);
        for (int y = run.y - 1; y <= run.y + 1; ++y)
            for (int x = 0; x < 800; ++x) {
                if (y < 0 || y >= 600) continue;
                const bool in_run = y == run.y && x >= run.left && x < run.right;
                ASSERT_EQ(headless::pixel(x, y) == kWritten, in_run) << "pixel (" << x << ", " << y << ")";
            }
    }
};

TEST_P(ScreenRuns, a_run_marked_changed_presents_its_pixels_and_no_others) {
    ExpectOnlyTheRunShown([](const ScreenRun& r) { gdi::mark_screen_run_changed(r.y, r.left, r.right); });
}

TEST_P(ScreenRuns, a_one_row_rectangle_marked_changed_presents_the_same_pixels) {
    ExpectOnlyTheRunShown([](const ScreenRun& r) {
        gdi::mark_screen_changed(RECT{r.left, r.y, r.right, r.y + 1});
    });
}

// Within a tile, from a tile's edge, across one edge and across several tiles, in the
// first, a middle and the last row of a band of tiles, clipped at the screen's edges, and
// runs that mark nothing: empty, or beside the screen.
INSTANTIATE_TEST_SUITE_P(Table, ScreenRuns,
                         ::testing::Values(ScreenRun{3, 5, 9}, ScreenRun{8, 16, 17}, ScreenRun{15, 14, 19}, ScreenRun{300, 31, 80},
                                           ScreenRun{0, -4, 3}, ScreenRun{2, -40, 5}, ScreenRun{599, 790, 812}, ScreenRun{42, 0, 800}, ScreenRun{20, 7, 7},
                                           ScreenRun{-1, 0, 10}, ScreenRun{600, 0, 10}, ScreenRun{10, 800, 805}));

}  // namespace
