// ClearAnimation: every pixel but the outlines blank afterwards, a diamond that grows six
// steps a frame for 94 frames, one message per frame, and its sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "page/clear_animation.h"
#include "page/page_buffers.h"
#include "tests/page/page_test_support.h"

namespace {

constexpr int CENTRE_X = 330;
constexpr int CENTRE_Y = 230;

int StepsFromCentre(int x, int y)
{
    return std::abs(x - CENTRE_X) + std::abs(y - CENTRE_Y);
}

// Every value from 0 to 255, lines among them, in a pattern without regions.
void DrawPaintedPage()
{
    MakeUniformPage(BLANK_INDEX);
    for (int y = 0; y < PAGE_HEIGHT; ++y)
        for (int x = 0; x < PAGE_WIDTH; ++x)
            PixelAt(x, y) = BYTE(x * 7 + y * 13);
}

class ClearAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPageProgram();
        TakeSoundCalls();
    }
    SteppingWindow window;
};

TEST_F(ClearAnimationTest, every_pixel_but_the_lines_is_blank_afterwards) {
    DrawPaintedPage();
    const std::vector<BYTE> before(lpDib, lpDib + PAGE_BYTES);
    memset(lpDibClear, 77, PAGE_BYTES);
    window.Run([] { ClearAnimation(); }, [](int) {});
    for (int i = 0; i < PAGE_BYTES; ++i) {
        ASSERT_EQ(lpDib[i], before[i] == LINE_INDEX ? LINE_INDEX : BLANK_INDEX) << i;
        ASSERT_EQ(lpDibClear[i], 225) << i;
    }
}

TEST_F(ClearAnimationTest, each_of_the_94_frames_reaches_six_steps_further) {
    struct Case {
        const char* what;
        void (*draw)();
    };
    const Case cases[] = {
        {"a painted page", DrawPaintedPage},
        {"a page that is already blank", [] { MakeUniformPage(BLANK_INDEX); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.draw();
        const std::vector<BYTE> before(lpDib, lpDib + PAGE_BYTES);
        int badFrames = 0;
        int cornerFrame = 0;  // the frame that reached the lower-right corner, 558 steps out
        window.Run([] { ClearAnimation(); }, [&](int frame) {
            if (cornerFrame == 0 && lpDibClear[PageOffset(PAGE_WIDTH - 1, PAGE_HEIGHT - 1)] == 225)
                cornerFrame = frame;
            // Frame k ends at the first point 6k steps out: everything up to 6k steps has
            // been reached, nothing 6k + 2 steps or more.
            int wrong = 0;
            for (int y = 0; y < PAGE_HEIGHT; ++y) {
                for (int x = 0; x < PAGE_WIDTH; ++x) {
                    const int steps = StepsFromCentre(x, y);
                    const int i = PageOffset(x, y);
                    const BYTE cleared = before[i] == LINE_INDEX ? LINE_INDEX : BLANK_INDEX;
                    if (steps <= 6 * frame)
                        wrong += lpDibClear[i] != 225 || lpDib[i] != cleared;
                    else if (steps >= 6 * frame + 2)
                        wrong += lpDibClear[i] != 1 || lpDib[i] != before[i];
                }
            }
            if (wrong && ++badFrames <= 3)
                ADD_FAILURE() << "frame " << frame << ": " << wrong << " pixels out of place";
        });
        EXPECT_EQ(window.Steps(), 94);
        EXPECT_EQ(cornerFrame, 93) << "frame 93 ends at the far corner";
    }
}

// A frame ends after the first point whose x + y is six more than at the end of the last
// frame (not six steps further in any direction): the first frame processes 74 points,
// the 61 within five steps and 13 of those six steps out. Processing a point visits its
// neighbours, above, below, left and right, so after the frame exactly the points the
// first 74 of the breadth-first order reach are marked.
TEST_F(ClearAnimationTest, the_first_frame_processes_74_points) {
    MakeUniformPage(BLANK_INDEX);
    std::vector<bool> reached(PAGE_BYTES, false);
    std::vector<POINT> order{{CENTRE_X, CENTRE_Y}};
    for (size_t next = 0; next < 74; ++next) {
        const POINT p = order[next];
        for (POINT n : {POINT{p.x, p.y - 1}, POINT{p.x, p.y + 1}, POINT{p.x - 1, p.y}, POINT{p.x + 1, p.y}}) {
            if (!reached[PageOffset(n.x, n.y)]) {
                reached[PageOffset(n.x, n.y)] = true;
                order.push_back(n);
            }
        }
    }
    const POINT last = order[73];
    ASSERT_EQ(StepsFromCentre(last.x, last.y), 6);
    ASSERT_EQ(last.x + last.y, CENTRE_X + CENTRE_Y + 6) << "the 74th point is the first six further down and right";
    int wrong = -1;
    window.Run([] { ClearAnimation(); }, [&](int frame) {
        if (frame != 1)
            return;
        wrong = 0;
        for (int y = 0; y < PAGE_HEIGHT; ++y)
            for (int x = 0; x < PAGE_WIDTH; ++x)
                wrong += (lpDibClear[PageOffset(x, y)] == 225) != reached[PageOffset(x, y)];
    });
    EXPECT_EQ(wrong, 0) << "points marked otherwise after the first frame";
}

TEST_F(ClearAnimationTest, sound_37_gives_way_to_loop_36_after_450_ms_which_stops_after_the_last_drawing) {
    DrawPaintedPage();
    const DWORD start = GetTickCount();
    std::vector<SoundCall> during;
    int loopFrame = 0;
    DWORD loopElapsed = 0;
    window.Run([] { ClearAnimation(); }, [&](int frame) {
        for (const SoundCall& call : TakeSoundCalls()) {
            if (call.looped && loopFrame == 0) {
                loopFrame = frame;
                loopElapsed = GetTickCount() - start;
            }
            during.push_back(call);
        }
    });
    EXPECT_EQ(during, (std::vector<SoundCall>{{37, false}, {36, true}}));
    EXPECT_GT(loopFrame, 1);
    EXPECT_GT(loopElapsed, 450u);
    EXPECT_EQ(TakeSoundCalls(), (std::vector<SoundCall>{{0, false}}));
}

TEST_F(ClearAnimationTest, a_message_that_ends_the_page_ends_the_clear) {
    DrawPaintedPage();
    window.Run([] { ClearAnimation(); }, [](int frame) {
        if (frame == 3)
            ReleasePageBuffers();
    });
    EXPECT_EQ(window.Steps(), 3);
    EXPECT_EQ(TakeSoundCalls(), (std::vector<SoundCall>{{37, false}}));
    ASSERT_TRUE(AllocatePageBuffers());
}

}  // namespace
