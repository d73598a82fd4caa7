// The page palette (pagePalette and the colour table of pageInfo) and the colour selection.
#include <gtest/gtest.h>

#include <cstring>

#include "page/page_buffers.h"
#include "page/palette.h"

namespace {

// Checks that SetUpPalette fills pagePalette and the bitmap's colour table alike, and that a group
// and a shade together select one colour, namely the group's offset plus the shade's position from
// 1 to 28. The selection lives in globals that the tests share. The test of the initial selection
// therefore has to run before those that call SelectGroup or SelectShade. An Entry gives a palette
// index and the colour expected there, with red in the highest of its three bytes.
struct Entry {
    int index;
    DWORD rrggbb;
};

// Spot checks across the table: the ends of every group, the named entries (56 white,
// 85 black paint, 225 blank) and the black and white tail.
const Entry spotChecks[] = {
    {0, 0x000000},   {1, 0x191919},   {12, 0xFFCC00},  {28, 0xF7F8F2},  {29, 0x202022},  {56, 0xFFFFFF},
    {57, 0xCBC7C4},  {84, 0xDED7DF},  {85, 0x000000},  {100, 0xBF7B54}, {112, 0xF7DDCC}, {113, 0xCD3937},
    {140, 0x8588BF}, {141, 0x003366}, {143, 0x47599B}, {168, 0x99FFFF}, {169, 0x005620}, {196, 0xC8ECB7},
    {197, 0xC75026}, {224, 0xFFFDD0}, {225, 0xEFEFEF}, {226, 0x000000}, {240, 0x000000}, {254, 0x000000},
    {255, 0xFFFFFF},
};

TEST(Palette, set_up_fills_the_palette_and_the_page_colour_table) {
    // Non-zero filler, so that the later check for rgbReserved being 0 proves that SetUpPalette
    // wrote the field.
    memset(&pageInfo, 0xAB, sizeof pageInfo);
    SetUpPalette();
    for (const Entry& e : spotChecks) {
        SCOPED_TRACE(e.index);
        const PAGECOLOUR& colour = pagePalette[e.index];
        // The cast keeps the low byte: 0xFFCC00 gives red 0xFF, green 0xCC and blue 0x00.
        EXPECT_EQ(colour.red, BYTE(e.rrggbb >> 16));
        EXPECT_EQ(colour.green, BYTE(e.rrggbb >> 8));
        EXPECT_EQ(colour.blue, BYTE(e.rrggbb));
        const RGBQUAD& quad = pageInfo.bmiColors[e.index];
        EXPECT_EQ(quad.rgbRed, BYTE(e.rrggbb >> 16));
        EXPECT_EQ(quad.rgbGreen, BYTE(e.rrggbb >> 8));
        EXPECT_EQ(quad.rgbBlue, BYTE(e.rrggbb));
    }
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(pageInfo.bmiColors[i].rgbReserved, 0) << i;
    for (int i = 0; i < 226; ++i)
        EXPECT_EQ(memcmp(&pagePalette[i], &paletteColours[i], sizeof(PAGECOLOUR)), 0) << i;
}

TEST(Palette, the_selection_starts_at_group_1_shade_1_colour_29) {
    EXPECT_EQ(currentGroup, 2001);
    EXPECT_EQ(groupOffset, 28);
    EXPECT_EQ(currentShade, 2008);
    EXPECT_EQ(currentColour, 29);
}

TEST(Palette, group_and_shade_buttons_select_the_colour_at_that_position) {
    struct Step {
        bool group;  // a group button, else a shade button
        int id;
        int colour;
    };
    // Each step builds on the selection left by the one before. From shade 1, group 2007 gives 7 *
    // 28 + 1 = 197, shade 2035 then gives 196 + 28 = 224, and group 2000 keeps that shade and
    // gives 28.
    const Step steps[] = {
        {true, 2007, 197},  {false, 2035, 224}, {true, 2000, 28},   {false, 2008, 1},
        {false, 2010, 3},   {true, 2005, 143},  {true, 2001, 31},   {false, 2021, 42},
        {true, 2003, 98},   {true, 2007, 210},  {false, 2009, 198}, {true, 2002, 58},
    };
    for (const Step& step : steps) {
        step.group ? SelectGroup(step.id) : SelectShade(step.id);
        EXPECT_EQ(currentColour, step.colour) << (step.group ? "group " : "shade ") << step.id;
        EXPECT_EQ(groupOffset, 28 * (currentGroup - 2000));
    }
}

TEST(Palette, every_group_and_shade_pair_selects_its_own_colour) {
    bool seen[225] = {};
    for (int group = 2000; group <= 2007; ++group) {
        for (int shade = 2008; shade <= 2035; ++shade) {
            SelectShade(shade);
            SelectGroup(group);
            int byGroupLast = currentColour;
            SelectGroup(group);
            SelectShade(shade);
            ASSERT_EQ(currentColour, byGroupLast) << group << " " << shade;
            // The bounds are asserted before seen is indexed. With 8 * 28 = 224 pairs and no
            // repeats, every colour from 1 to 224 is hit exactly once.
            ASSERT_GE(currentColour, 1);
            ASSERT_LE(currentColour, 224);
            EXPECT_FALSE(seen[currentColour]) << currentColour;
            seen[currentColour] = true;
        }
    }
}

}  // namespace
