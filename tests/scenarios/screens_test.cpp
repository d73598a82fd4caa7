// The intro screen and the colouring screen as a child sees them: every area of both
// screens compared pixel by pixel with the program's pictures and the page file.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "page/page_file.h"
#include "shell/app.h"
#include "ui/button_bar.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

constexpr uint32_t BLANK_GREY = 0xEFEFEF;
constexpr uint32_t LINE_BLACK = 0x000000;

// A rectangle of the screen that shows a piece of a picture: (sx, sy) in the picture,
// (x, y, w, h) on the screen. Tiles repeat from (sx, sy) = their screen origin.
struct Area {
    const char* picture;
    int sx, sy, x, y, w, h;
};

void ExpectTiles(std::span<const Area> areas)
{
    for (const Area& a : areas) {
        EXPECT_EQ(CountTileMismatches(ResourcePicture(a.picture), a.sx, a.sy, a.x, a.y, a.w, a.h), 0)
            << a.picture << " at " << a.x << ", " << a.y;
    }
}

void ExpectPictures(std::span<const Area> areas, bool includeButtons)
{
    for (const Area& a : areas) {
        EXPECT_EQ(CountMismatches(ResourcePicture(a.picture), a.sx, a.sy, a.x, a.y, a.w, a.h, includeButtons), 0)
            << a.picture << " at " << a.x << ", " << a.y;
    }
}

void ExpectIntroScreen()
{
    // The dotted background around the panel and its shadow, then the shadow itself,
    // 8 pixels right of and below the panel.
    const Area tiles[] = {
        {"DotPattern", 0, 0, 0, 0, 800, 120},          {"DotPattern", 0, 0, 0, 488, 800, 112},
        {"DotPattern", 0, 0, 0, 120, 216, 368},        {"DotPattern", 0, 0, 584, 120, 216, 368},
        {"DotPattern", 0, 0, 576, 120, 8, 8},          {"DotPattern", 0, 0, 216, 480, 8, 8},
        {"DotPatternShadow", 576, 128, 576, 128, 8, 360}, {"DotPatternShadow", 224, 480, 224, 480, 352, 8},
    };
    ExpectTiles(tiles);
    // The panel where no picture covers it, the two pictures on it and the OK button.
    const Area pictures[] = {
        {"IntroBackGrd", 0, 0, 216, 120, 360, 14}, {"IntroBackGrd", 0, 289, 216, 409, 360, 71},
        {"IntroScr", 0, 0, 230, 134, 332, 212},    {"CopyRight", 0, 0, 235, 354, 320, 55},
    };
    ExpectPictures(pictures, false);
    const Area ok[] = {{"OKButtonUp", 0, 0, 344, 420, 96, 46}};
    ExpectPictures(ok, true);
}

// The four frame strips around the page, less the title strip and the buttons.
void ExpectFrame()
{
    const Area strips[] = {
        {"TopBottomBorder", 0, 0, 0, 0, 800, 70},      {"TopBottomBorder", 0, 70, 0, 530, 800, 31},
        {"TopBottomBorder", 0, 101, 0, 561, 330, 10},  {"TopBottomBorder", 470, 101, 470, 561, 330, 10},
        {"TopBottomBorder", 0, 111, 0, 571, 800, 29},  {"LeftRightBorder", 0, 0, 0, 70, 70, 460},
        {"LeftRightBorder", 70, 0, 730, 70, 70, 460},
    };
    ExpectPictures(strips, false);
}

// The page area shows the page file 1:1: outlines black, unpainted areas light grey.
void ExpectSuppliedPage(const std::string& file)
{
    PageFile page = ReadPageFile(file);
    ASSERT_EQ(page.width, 660);
    ASSERT_EQ(page.height, 460);
    int mismatches = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            mismatches += PagePixel(x, y) != (page.IndexAt(x, y) == 0 ? LINE_BLACK : BLANK_GREY);
    EXPECT_EQ(mismatches, 0);
}

void ExpectTitleOf(int page)
{
    EXPECT_EQ(CountMismatches(ResourcePicture("Titles"), 0, 10 * PageTable[page].titleRow, 330, 561, 140, 10), 0);
}

TEST(Screens, enter_on_the_intro_leads_to_the_frame_the_first_page_and_its_title)
{
    ScenarioDirectory directory;
    int exitCode = RunMellowtint({
        [] { ExpectIntroScreen(); },
        [] { headless::key(VK_RETURN); },
        [&] {
            ExpectFrame();
            ExpectSuppliedPage(directory.File("bones.col"));
            ExpectTitleOf(0);
            SaveFrameOnFailure("screens_colouring");
        },
    });
    EXPECT_EQ(exitCode, 0);
}

TEST(Screens, clicking_ok_leaves_the_intro_and_the_ok_button_goes_away)
{
    ScenarioDirectory directory;
    RunMellowtint({
        [] {
            ASSERT_NE(ButtonLayout[SLOT_INTRO_OK].hwnd, nullptr);
            headless::click(344 + 48, 420 + 23);
        },
        [&] {
            EXPECT_EQ(ButtonLayout[SLOT_INTRO_OK].hwnd, nullptr);
            ExpectFrame();
            ExpectSuppliedPage(directory.File("bones.col"));
        },
    });
}

TEST(Screens, the_first_frame_shown_is_the_intro_not_an_undrawn_black_screen)
{
    ScenarioDirectory directory;
    RunMellowtint(
        {[] {
            const auto& frames = headless::recorded_frames();
            ASSERT_FALSE(frames.empty());
            const std::vector<uint32_t>& first = frames.front().pixels;
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](uint32_t p) { return p != 0; }))
                << "the first frame is all black";
        }},
        [] { headless::record_frames(true); });
}

TEST(Screens, the_intro_is_the_same_picture_each_time_it_is_painted)
{
    ScenarioDirectory directory;
    std::vector<uint32_t> first;
    int framesBefore = 0;
    RunMellowtint({
        [&] {
            first = headless::framebuffer();
            framesBefore = headless::frames_presented();
            InvalidateRect(hwndMain, nullptr, FALSE);
        },
        [&] {
            EXPECT_GT(headless::frames_presented(), framesBefore);
            EXPECT_TRUE(headless::framebuffer() == first);
        },
    });
}

}  // namespace
