// FloodFill on small fixture pages: the region it paints, the seed rule, one message per
// point, a redraw every 2501 points and the sounds of short and long fills.
#include <gtest/gtest.h>

#include <vector>

#include "page/flood_fill.h"
#include "page/page_buffers.h"
#include "tests/page/page_test_support.h"

namespace {

enum Label { OUTSIDE, LINE, UPPER_LEFT, LOWER_RIGHT_NEAR, WALL, LOWER_RIGHT_FAR };

constexpr BYTE WALL_COLOUR = 143;

// A box (100,100)-(300,250) split by a one-pixel diagonal outline into an upper-left and
// a lower-right part; the lower-right part is split again by a column of WALL_COLOUR
// pixels at x = 250. The upper-left part holds a full-height stripe of black paint (85),
// a patch of another paint colour and pixels of 226 to 255. The outside is a blank ring
// two pixels wide along the page edges; the rest of the page is lines. labels receives
// each pixel's part.
void DrawRegionsPage(std::vector<Label>& labels)
{
    MakeUniformPage(LINE_INDEX);
    labels.assign(PAGE_BYTES, LINE);
    for (int y = 0; y < PAGE_HEIGHT; ++y) {
        for (int x = 0; x < PAGE_WIDTH; ++x) {
            if (x < 2 || x >= PAGE_WIDTH - 2 || y < 2 || y >= PAGE_HEIGHT - 2) {
                PixelAt(x, y) = BLANK_INDEX;
                labels[size_t(y) * PAGE_WIDTH + x] = OUTSIDE;
            }
        }
    }
    for (int y = 100; y <= 250; ++y) {
        for (int x = 100; x <= 300; ++x) {
            Label label;
            BYTE value = BLANK_INDEX;
            if (x == 100 || x == 300 || y == 100 || y == 250 || x + y == 320)
                label = LINE, value = LINE_INDEX;
            else if (x + y < 320)
                label = UPPER_LEFT;
            else if (x < 250)
                label = LOWER_RIGHT_NEAR;
            else if (x == 250)
                label = WALL, value = WALL_COLOUR;
            else
                label = LOWER_RIGHT_FAR;
            if (label == UPPER_LEFT) {
                if (x == 130)
                    value = 85;
                else if (x >= 140 && x <= 150 && y >= 110 && y <= 120)
                    value = 7;
                else if ((x * 13 + y * 7) % 17 == 0)
                    value = BYTE(226 + (x + y) % 30);
            }
            PixelAt(x, y) = value;
            labels[size_t(y) * PAGE_WIDTH + x] = label;
        }
    }
}

// A region of exactly size blank pixels, in rows of 600 from (10, 10), on a page of lines.
void DrawRegionOfSize(int size)
{
    MakeUniformPage(LINE_INDEX);
    for (int k = 0; k < size; ++k)
        PixelAt(10 + k % 600, 10 + k / 600) = BLANK_INDEX;
}

class FloodFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPageProgram();
        TakeSoundCalls();
    }
    SteppingWindow window;
};

TEST_F(FloodFillTest, the_fill_paints_its_region_exactly) {
    struct Fill {
        int x, y, colour;
    };
    struct Case {
        const char* what;
        std::vector<Fill> fills;
        std::vector<Label> painted;
        int colour;  // of the last fill
    };
    const Case cases[] = {
        {"black paint, other colours and 226-255 do not stop it; the diagonal outline does",
         {{110, 110, 12}}, {UPPER_LEFT}, 12},
        {"pixels of the fill colour stop it", {{240, 240, WALL_COLOUR}}, {LOWER_RIGHT_NEAR}, WALL_COLOUR},
        {"pixels of another colour are painted over", {{240, 240, 12}}, {LOWER_RIGHT_NEAR, WALL, LOWER_RIGHT_FAR}, 12},
        {"the outside reaches every page edge", {{0, 0, 85}}, {OUTSIDE}, 85},
        {"a region filled with black paint fills again", {{659, 459, 85}, {330, 1, 200}}, {OUTSIDE}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Label> labels;
        DrawRegionsPage(labels);
        const std::vector<BYTE> before(lpDib, lpDib + PAGE_BYTES);
        for (const Fill& f : c.fills)
            window.Run([&] { FloodFill(f.x, f.y, f.colour); }, [](int) {});
        int wrong = 0;
        for (int y = 0; y < PAGE_HEIGHT; ++y) {
            for (int x = 0; x < PAGE_WIDTH; ++x) {
                const BYTE old = before[PageOffset(x, y)];
                const Label label = labels[size_t(y) * PAGE_WIDTH + x];
                bool inRegion = false;
                for (Label l : c.painted)
                    inRegion = inRegion || l == label;
                const BYTE expected = inRegion && old != LINE_INDEX && old != c.colour ? BYTE(c.colour) : old;
                if (PixelAt(x, y) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(PixelAt(x, y)) << ", expected "
                                  << int(expected);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FloodFillTest, the_seed_is_painted_through_its_neighbours) {
    struct Case {
        const char* what;
        BYTE walls;      // the value of the four pixels around the seed
        bool partner;    // a second blank pixel right of the seed, inside the walls
        bool seedPainted;
    };
    const Case cases[] = {
        {"walled in by lines", LINE_INDEX, false, false},
        {"walled in by the fill colour", 60, false, false},
        {"two pixels", LINE_INDEX, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeUniformPage(c.walls);
        PixelAt(300, 200) = BLANK_INDEX;
        if (c.partner)
            PixelAt(301, 200) = BLANK_INDEX;
        int steps = 0;
        window.Run([] { FloodFill(300, 200, 60); }, [&](int n) { steps = n; });
        EXPECT_EQ(PixelAt(300, 200), c.seedPainted ? 60 : BLANK_INDEX);
        if (c.partner) {
            EXPECT_EQ(PixelAt(301, 200), 60);
        }
        // The seed is processed, and again once its partner has queued it.
        EXPECT_EQ(steps, c.partner ? 3 : 1);
    }
}

TEST_F(FloodFillTest, neighbours_are_queued_above_below_left_then_right) {
    // The seed's four neighbours are processed next, in the order they were queued; each
    // one colours the pixel beyond it, two steps from the seed, when its turn comes.
    struct Beyond {
        int dx, dy;
    };
    const Beyond order[] = {{0, -2}, {0, 2}, {-2, 0}, {2, 0}};
    MakeUniformPage(LINE_INDEX);
    for (int y = 195; y <= 205; ++y)
        for (int x = 295; x <= 305; ++x)
            PixelAt(x, y) = BLANK_INDEX;
    std::vector<std::vector<bool>> colouredAtStep;
    window.Run([] { FloodFill(300, 200, 60); }, [&](int n) {
        if (n > 5)
            return;
        std::vector<bool> coloured;
        for (const Beyond& b : order)
            coloured.push_back(PixelAt(300 + b.dx, 200 + b.dy) == 60);
        colouredAtStep.push_back(coloured);
    });
    ASSERT_EQ(colouredAtStep.size(), 5u);
    for (int step = 1; step <= 5; ++step)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(colouredAtStep[step - 1][k], k < step - 1) << "step " << step << ", direction " << k;
}

TEST_F(FloodFillTest, one_message_per_point_and_a_redraw_every_2501_points) {
    for (int size : {2, 2499, 2500, 5001, 5002}) {
        SCOPED_TRACE(size);
        DrawRegionOfSize(size);
        const int points = size + 1;  // the seed is queued twice
        std::vector<int> redrawnBefore;
        window.DrawnSinceLastLook();
        window.Run([] { FloodFill(10, 10, 99); }, [&](int n) {
            if (window.DrawnSinceLastLook())
                redrawnBefore.push_back(n);
        });
        EXPECT_EQ(window.Steps(), points);
        std::vector<int> expected;
        for (int n = 2501; n <= points; n += 2501)
            expected.push_back(n);
        EXPECT_EQ(redrawnBefore, expected);
        EXPECT_TRUE(window.DrawnSinceLastLook()) << "the page is drawn once more at the end";
        const std::vector<SoundCall> sounds = TakeSoundCalls();
        if (points < 2501) {
            ASSERT_EQ(sounds.size(), 1u) << "a fill that never redraws keeps its opening sound";
            EXPECT_GE(sounds[0].sound, 1);
            EXPECT_LE(sounds[0].sound, 34);
            EXPECT_FALSE(sounds[0].looped);
        }
    }
}

TEST_F(FloodFillTest, a_long_fill_loops_sound_35_from_a_redraw_after_450_ms_and_stops_it_at_the_end) {
    MakeUniformPage(BLANK_INDEX);
    const DWORD start = GetTickCount();
    int loopStep = 0;
    DWORD loopElapsed = 0;
    std::vector<SoundCall> during;
    window.Run([] { FloodFill(330, 230, 5); }, [&](int n) {
        std::vector<SoundCall> now = TakeSoundCalls();
        if (!now.empty() && n > 1 && loopStep == 0) {
            loopStep = n;
            loopElapsed = GetTickCount() - start;
        }
        during.insert(during.end(), now.begin(), now.end());
    });
    const std::vector<SoundCall> after = TakeSoundCalls();
    ASSERT_EQ(during.size(), 2u);
    EXPECT_GE(during[0].sound, 1);
    EXPECT_LE(during[0].sound, 34);
    EXPECT_FALSE(during[0].looped);
    EXPECT_EQ(during[1], (SoundCall{35, true}));
    EXPECT_EQ(loopStep % 2501, 0) << "the loop starts at a redraw";
    EXPECT_GT(loopElapsed, 450u);
    EXPECT_EQ(after, (std::vector<SoundCall>{{0, false}})) << "stopped after the last drawing";
    EXPECT_EQ(window.Steps(), PAGE_BYTES + 1);
    for (int i = 0; i < PAGE_BYTES; ++i)
        ASSERT_EQ(lpDib[i], 5) << i;
}

TEST_F(FloodFillTest, a_message_that_ends_the_page_ends_the_fill) {
    // Closing the main window during a fill releases the page buffers from inside the
    // fill's own message handling; the fill must not touch them afterwards.
    DrawRegionOfSize(5000);
    window.Run([] { FloodFill(10, 10, 99); }, [](int n) {
        if (n == 10)
            ReleasePageBuffers();
    });
    EXPECT_EQ(window.Steps(), 10);
    EXPECT_EQ(TakeSoundCalls().size(), 1u);
    ASSERT_TRUE(AllocatePageBuffers());
}

}  // namespace
