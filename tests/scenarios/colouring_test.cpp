// Colouring a page as a child does: choose a group and a shade, click into a region, and
// quit; the regions show the chosen colours and the page file holds them afterwards.
#include <gtest/gtest.h>

#include "page/palette.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

namespace {

uint32_t ScreenColour(int index)
{
    const PAGECOLOUR& c = paletteColours[index];
    return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue;
}

void ClickButton(int id)
{
    const ButtonSlot& slot = ButtonLayout[SLOT_GROUP_FIRST + (id - IDC_GROUP_FIRST)];
    headless::click(slot.x + slot.width / 2, slot.y + slot.height / 2);
}

struct ColourChoice {
    int group;
    int shade;
    int colour;  // the palette index the picker gives for this pair
};

const ColourChoice choices[] = {
    {2000, 2008, 1},
    {2005, 2010, 143},
    {2007, 2035, 224},
};

TEST(Colouring, clicks_fill_regions_with_the_chosen_colours_and_quit_saves_them)
{
    ScenarioDirectory directory;
    const PageFile supplied = ReadPageFile(directory.File("bones.col"));
    const std::vector<PageRegion> regions = BlankRegions(supplied, 500, 40000, std::size(choices));
    ASSERT_EQ(regions.size(), std::size(choices));

    // What the page must hold afterwards: the supplied page with each region coloured.
    std::vector<uint8_t> expected = supplied.indices;
    std::vector<headless::Step> steps{[] { headless::key(VK_RETURN); }};
    for (size_t i = 0; i < std::size(choices); ++i) {
        const ColourChoice choice = choices[i];
        const PageRegion& region = regions[i];
        for (int point : region.points)
            expected[point] = uint8_t(choice.colour);
        steps.push_back([choice] { ClickButton(choice.group); });
        steps.push_back([choice] { ClickButton(choice.shade); });
        steps.push_back([choice, &region] {
            EXPECT_EQ(currentColour, choice.colour);
            headless::click(70 + region.x, 70 + region.y);
        });
    }
    steps.push_back([&] {
        int mismatches = 0;
        for (int y = 0; y < 460; ++y)
            for (int x = 0; x < 660; ++x) {
                uint8_t index = expected[y * 660 + x];
                uint32_t shown = index == 225 ? 0xEFEFEF : index == 0 ? 0x000000 : ScreenColour(index);
                mismatches += PagePixel(x, y) != shown;
            }
        EXPECT_EQ(mismatches, 0);
        SaveFrameOnFailure("colouring_fills");
    });
    steps.push_back([] { headless::type_char('q'); });
    steps.push_back([] {
        // The ending screen covers the whole screen until its button is clicked.
        EXPECT_EQ(CountMismatches(ResourcePicture("EndingScrn"), 0, 0, 0, 0, 800, 540, true), 0);
        headless::click(400, 567);
    });
    EXPECT_EQ(RunMellowtint(steps), 0);

    const PageFile saved = ReadPageFile(directory.File("bones.col"));
    EXPECT_EQ(saved.bitsPerPixel, 8);
    EXPECT_EQ(saved.bytesOnDisk, 304678u);
    EXPECT_EQ(saved.fileSize, 304678u);
    EXPECT_EQ(saved.cleared, 0);
    EXPECT_TRUE(saved.indices == expected);
}

TEST(Colouring, a_click_on_an_outline_or_on_the_frame_or_on_the_same_colour_changes_nothing)
{
    ScenarioDirectory directory;
    const PageFile supplied = ReadPageFile(directory.File("bones.col"));
    const PageRegion region = BlankRegions(supplied, 500, 40000, 1).at(0);
    int outlineX = 0, outlineY = 0;
    while (supplied.IndexAt(outlineX, outlineY) != 0)
        if (++outlineX == 660)
            outlineX = 0, ++outlineY;
    std::vector<uint32_t> before;
    size_t soundsBefore = 0;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { headless::click(70 + region.x, 70 + region.y); },
        [&] {
            before = headless::framebuffer();
            soundsBefore = headless::recorded_sounds().size();
            headless::click(70 + outlineX, 70 + outlineY);  // outline
            headless::click(70 + region.x, 70 + region.y);  // already this colour
            headless::click(69, 300);                       // frame left of the page
            headless::click(400, 530);                      // frame below the page
        },
        [&] {
            EXPECT_TRUE(headless::framebuffer() == before);
            EXPECT_EQ(headless::recorded_sounds().size(), soundsBefore);
        },
    });
}

}  // namespace
