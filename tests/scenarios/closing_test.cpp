// Closing the window from the window system (close button, Alt+F4, a logout): the page
// is saved as Quit saves it before the ending screen, and a close that comes during a
// fill waits until the fill, and its looped sound, have ended.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "page/page_buffers.h"
#include "page/palette.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

bool ShowsEndingScreen()
{
    return CountMismatches(ResourcePicture("EndingScrn"), 0, 0, 0, 0, 800, 540, true) == 0;
}

// True when every point of the region holds the colour in the page file.
bool HoldsRegion(const PageFile& page, const PageRegion& region, int colour)
{
    int mismatches = 0;
    for (int point : region.points)
        mismatches += page.indices[point] != colour;
    return page.bitsPerPixel == 8 && mismatches == 0;
}

bool LoopSounding()
{
    const std::vector<headless::SoundRecord> sounds = headless::recorded_sounds();
    return !sounds.empty() && sounds.back().wave != nullptr && (sounds.back().flags & SND_LOOP);
}

TEST(Closing, a_close_from_the_window_system_saves_the_page_before_the_ending_screen)
{
    ScenarioDirectory directory;
    const PageRegion region = BlankRegions(ReadPageFile(directory.File("bones.col")), 500, 40000, 1).at(0);
    int colour = 0;
    int code = RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { headless::click(70 + region.x, 70 + region.y); },
        [&] {
            colour = currentColour;
            headless::request_close();
        },
        [&] {
            EXPECT_TRUE(ShowsEndingScreen());
            EXPECT_TRUE(HoldsRegion(ReadPageFile(directory.File("bones.col")), region, colour))
                << "the fill is saved before the ending screen shows";
            headless::click(400, 567);
        },
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(IsWindow(hwndMain));
    EXPECT_TRUE(HoldsRegion(ReadPageFile(directory.File("bones.col")), region, colour));
}

TEST(Closing, a_close_on_the_intro_saves_nothing)
{
    ScenarioDirectory directory;
    const std::vector<uint8_t> supplied = ReadBytes(directory.File("bones.col"));
    RunMellowtint({
        [] { headless::request_close(); },
        [] {
            EXPECT_TRUE(ShowsEndingScreen());
            headless::click(400, 567);
        },
    });
    EXPECT_FALSE(IsWindow(hwndMain));
    EXPECT_EQ(ReadBytes(directory.File("bones.col")), supplied);
}

// The close comes while the fill plays its looped sound; the window is disabled then, so
// the close waits: the ending screen shows the finished, saved fill in silence.
TEST(Closing, a_close_during_a_fill_waits_until_the_fill_and_its_looped_sound_end)
{
    ScenarioDirectory directory;
    const PageFile supplied = ReadPageFile(directory.File("bones.col"));
    const std::vector<PageRegion> large = BlankRegions(supplied, 100000, 660 * 460, 1);
    ASSERT_EQ(large.size(), 1u) << "a region whose fill outlasts the start of the looped sound";
    const PageRegion& region = large[0];
    std::thread closer;
    bool loopHeard = false;
    int colour = 0;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            colour = currentColour;
            headless::click(70 + region.x, 70 + region.y);
            closer = std::thread([&] {
                auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!LoopSounding() && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                loopHeard = LoopSounding();
                headless::request_close();
            });
        },
        [&] { closer.join(); },
        [&] {
            ASSERT_TRUE(loopHeard);
            EXPECT_TRUE(ShowsEndingScreen());
            EXPECT_FALSE(LoopSounding()) << "the fill's looped sound still plays";
            ASSERT_NE(lpDib, nullptr);
            int unfilled = 0;
            for (int point : region.points)
                unfilled += lpDib[(459 - point / 660) * 660 + point % 660] != colour;
            EXPECT_EQ(unfilled, 0) << "the ending screen came inside the fill";
            headless::click(400, 567);
        },
    });
    if (closer.joinable())
        closer.join();
    EXPECT_FALSE(IsWindow(hwndMain));
    EXPECT_TRUE(HoldsRegion(ReadPageFile(directory.File("bones.col")), region, colour));
}

}  // namespace
