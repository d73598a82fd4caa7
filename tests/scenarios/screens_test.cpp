// The intro screen and the colouring screen as a child sees them: every area of both
// screens compared pixel by pixel with the program's pictures and the page file.
#include <gtest/gtest.h>

#include "page/page_file.h"
#include "shell/app.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

constexpr uint32_t BLANK_GREY = 0xEFEFEF;
constexpr uint32_t LINE_BLACK = 0x000000;

void ExpectIntroScreen()
{
    const auto dots = ResourcePicture("DotPattern");
    const auto shadow = ResourcePicture("DotPatternShadow");
    const auto panel = ResourcePicture("IntroBackGrd");
    // The dotted background around the panel and its shadow.
    EXPECT_EQ(CountTileMismatches(dots, 0, 0, 0, 0, 800, 120), 0);
    EXPECT_EQ(CountTileMismatches(dots, 0, 0, 0, 488, 800, 112), 0);
    EXPECT_EQ(CountTileMismatches(dots, 0, 0, 0, 120, 216, 368), 0);
    EXPECT_EQ(CountTileMismatches(dots, 0, 0, 584, 120, 216, 368), 0);
    EXPECT_EQ(CountTileMismatches(dots, 0, 0, 576, 120, 8, 8), 0);  // above the right shadow
    EXPECT_EQ(CountTileMismatches(dots, 0, 0, 216, 480, 8, 8), 0);  // left of the bottom shadow
    // The shadow, 8 pixels right of and below the panel.
    EXPECT_EQ(CountTileMismatches(shadow, 576, 128, 576, 128, 8, 360), 0);
    EXPECT_EQ(CountTileMismatches(shadow, 224, 480, 224, 480, 352, 8), 0);
    // The panel where no picture covers it, then the two pictures on it.
    EXPECT_EQ(CountMismatches(panel, 0, 0, 216, 120, 360, 14), 0);
    EXPECT_EQ(CountMismatches(panel, 0, 289, 216, 409, 360, 71), 0);
    EXPECT_EQ(CountMismatches(ResourcePicture("IntroScr"), 0, 0, 230, 134, 332, 212), 0);
    EXPECT_EQ(CountMismatches(ResourcePicture("CopyRight"), 0, 0, 235, 354, 320, 55), 0);
    EXPECT_EQ(CountMismatches(ResourcePicture("OKButtonUp"), 0, 0, 344, 420, 96, 46, true), 0);
}

void ExpectFrame()
{
    const auto topBottom = ResourcePicture("TopBottomBorder");
    const auto leftRight = ResourcePicture("LeftRightBorder");
    EXPECT_EQ(CountMismatches(topBottom, 0, 0, 0, 0, 800, 70), 0);
    EXPECT_EQ(CountMismatches(topBottom, 0, 70, 0, 530, 800, 31), 0);
    EXPECT_EQ(CountMismatches(topBottom, 0, 101, 0, 561, 330, 10), 0);
    EXPECT_EQ(CountMismatches(topBottom, 470, 101, 470, 561, 330, 10), 0);
    EXPECT_EQ(CountMismatches(topBottom, 0, 111, 0, 571, 800, 29), 0);
    EXPECT_EQ(CountMismatches(leftRight, 0, 0, 0, 70, 70, 460), 0);
    EXPECT_EQ(CountMismatches(leftRight, 70, 0, 730, 70, 70, 460), 0);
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
