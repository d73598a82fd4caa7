// The two dialog font sets: sizes, fixed pixel heights, and the bold face.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "ui/fonts.h"
#include "win32.h"

namespace {

// The character height at 96 pixels per inch, rounded to the nearest pixel.
int EmPixels(int points) { return (points * 96 * 2 + 72) / (72 * 2); }

TEST(Fonts, point_heights_are_the_negative_pixel_heights_at_96_dpi) {
    // Zero is included: (0 + 72) / 144 truncates to 0, so that entry must be 0 as well.
    for (int p = 0; p <= 72; p++)
        EXPECT_EQ(pointHeights[p], -EmPixels(p)) << p;
    // Written out by hand, so that a mistake in EmPixels shared by the table would still show. For
    // 11 points, (11 * 192 + 72) / 144 = 2184 / 144 gives 15, the exact 14.67 rounded up.
    const int examples[][2] = {{8, -11}, {10, -13}, {11, -15}, {12, -16}, {18, -24}, {24, -32}, {36, -48}, {72, -96}};
    for (const auto& e : examples)
        EXPECT_EQ(pointHeights[e[0]], e[1]) << e[0];
}

TEST(Fonts, both_sets_hold_seven_distinct_fonts_of_their_face) {
    const int sizes[7] = {8, 10, 11, 12, 18, 24, 36};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(fontPointSizes[i], sizes[i]);
    EXPECT_STREQ(arialFonts.faceName, "arial");
    EXPECT_STREQ(arialBoldFonts.faceName, "arial bold");
    // A set keeps equal handles once, so a size of 14 after two times seven inserts proves that no
    // font is shared.
    std::set<HFONT> handles;
    for (const FontSet* set : {&arialFonts, &arialBoldFonts}) {
        for (int i = 0; i < 7; i++) {
            ASSERT_NE(set->fonts[i], nullptr);
            EXPECT_EQ(set->fonts[i]->heights, pointHeights);
            EXPECT_NE(set->Get(i), nullptr);
            EXPECT_EQ(set->Get(i), set->fonts[i]->hFont);
            handles.insert(set->Get(i));
        }
    }
    EXPECT_EQ(handles.size(), 14u);
}

class FontMetrics : public ::testing::Test {
protected:
    void SetUp() override { dc = CreateCompatibleDC(NULL); }
    void TearDown() override { DeleteDC(dc); }
    TEXTMETRICA Metrics(HFONT font) {
        // The previous font is selected back before returning, so the device context holds none of
        // the tested fonts when TearDown deletes it.
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        return tm;
    }
    LONG Width(HFONT font, const char* text) {
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size = {};
        GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
        SelectObject(dc, old);
        return size.cx;
    }
    HDC dc = NULL;
};

TEST_F(FontMetrics, each_size_has_its_fixed_character_height) {
    for (const FontSet* set : {&arialFonts, &arialBoldFonts}) {
        for (int i = 0; i < 7; i++) {
            const TEXTMETRICA tm = Metrics(set->Get(i));
            // Cell height less internal leading is the character height, which is what a negative
            // height asks for when a font is created; 12 points must give 16.
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, EmPixels(fontPointSizes[i]))
                << set->faceName << " " << fontPointSizes[i];
        }
    }
}

TEST_F(FontMetrics, the_bold_face_draws_wider_text_than_the_plain_face) {
    // Indices into the size list, here 10 and 12 points.
    for (int i : {1, 3})
        EXPECT_GT(Width(arialBoldFonts.Get(i), "Mellowtint Makers"), Width(arialFonts.Get(i), "Mellowtint Makers"));
}

}  // namespace
