// The static control: text drawn over the parent's picture with the brush the parent
// answers (nothing behind it with a null brush), alignment, WM_SETFONT, and types outside
// the subset.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// The owner's background, which serves as the measure of what a static has drawn: a pixel of
// exactly this colour counts as untouched. The tests choose the brush the owner answers with,
// create the control, let the queue paint it and then read the screen back.
constexpr COLORREF kRed = RGB(255, 0, 0);

// The static's rectangle on the screen, from the owner at (0, 0).
struct Box {
    int x, y, cx, cy;
};
constexpr Box kBox{100, 300, 360, 40};

// Columns and rows of the box holding pixels that are not the owner's red.
struct Ink {
    int pixels = 0;
    // The starting values are out of range on purpose, so the first pixel found replaces all four.
    // They stay in place when nothing was drawn, so check `pixels` before using the edges. Edges
    // are relative to the box and inclusive.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    bool only_red_or_darker = true;  // every pixel is a mix of the red and black text
};

// Scans every pixel of the box on the screen, so pending paints must have been run before the
// call.
Ink ink_in(const Box& box) {
    Ink ink;
    for (int y = box.y; y < box.y + box.cy; ++y)
        for (int x = box.x; x < box.x + box.cx; ++x) {
            COLORREF c = screen_pixel(x, y);
            // Blending red with black lowers only the red part: RGB(128, 0, 0) passes, while white
            // or grey has green and blue in it and fails.
            if (GetGValue(c) != 0 || GetBValue(c) != 0)
                ink.only_red_or_darker = false;
            // The comparison is exact, so the softened edge of a letter counts as ink too.
            if (c == kRed)
                continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x - box.x);
            ink.right = std::max(ink.right, x - box.x);
            ink.top = std::min(ink.top, y - box.y);
            ink.bottom = std::max(ink.bottom, y - box.y);
        }
    return ink;
}

class StaticText : public OwnerWindow {
protected:
    // Set the owner's brush before calling this, because the second run of the queue already
    // paints the control. The owner must be painted before the control exists, since a null brush
    // leaves whatever was on the screen.
    HWND show_text(DWORD style, const char* text) {
        run_queue();  // the owner's red first
        HWND control = create_static(style, 2501, kBox.x, kBox.y, kBox.cx, kBox.cy, text);
        run_queue();
        return control;
    }
};

TEST_F(StaticText, with_a_null_brush_only_the_text_is_drawn_over_the_parents_picture) {
    owner_behaviour().ctlcolor_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    show_text(SS_CENTER, "Mellowtint");
    Ink ink = ink_in(kBox);
    // Guards against an empty result: with no text at all the checks below would pass as well.
    EXPECT_GT(ink.pixels, 20);
    EXPECT_TRUE(ink.only_red_or_darker);
    EXPECT_EQ(screen_pixel(kBox.x, kBox.y), kRed);
    // The far corner is the last pixel inside the box, (459, 339).
    EXPECT_EQ(screen_pixel(kBox.x + kBox.cx - 1, kBox.y + kBox.cy - 1), kRed);
}

TEST_F(StaticText, with_a_solid_brush_the_whole_box_is_filled_first) {
    owner_behaviour().ctlcolor_brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    show_text(SS_CENTER, "Mellowtint");
    EXPECT_EQ(screen_pixel(kBox.x, kBox.y), RGB(255, 255, 255));
    EXPECT_EQ(screen_pixel(kBox.x + kBox.cx - 1, kBox.y + kBox.cy - 1), RGB(255, 255, 255));
    EXPECT_EQ(screen_pixel(kBox.x - 1, kBox.y), kRed);  // and nothing outside it
}

TEST_F(StaticText, centred_text_has_equal_margins_and_left_text_starts_at_the_edge) {
    owner_behaviour().ctlcolor_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HWND centred = show_text(SS_CENTER, "Mellowtint");
    Ink middle = ink_in(kBox);
    DestroyWindow(centred);
    // Has the owner repaint its red, which happens in the first queue run of show_text. Otherwise
    // the centred text would still be on the screen and be measured together with the left-aligned
    // one.
    InvalidateRect(owner, nullptr, TRUE);
    show_text(SS_LEFT, "Mellowtint");
    Ink left = ink_in(kBox);

    ASSERT_GT(middle.pixels, 0);
    int left_margin = middle.left;
    // `right` is the index of the last inked column, hence the 1. Ink from 120 to 239 in a box 360
    // wide leaves 120 on both sides.
    int right_margin = kBox.cx - 1 - middle.right;
    EXPECT_LE(std::abs(left_margin - right_margin), 3) << left_margin << " / " << right_margin;
    EXPECT_LE(left.left, 3);
    EXPECT_EQ(left.right - left.left, middle.right - middle.left);  // the same text, moved
}

TEST_F(StaticText, a_font_given_with_wm_setfont_is_used_and_reported) {
    owner_behaviour().ctlcolor_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    HWND control = show_text(SS_LEFT, "Hg");
    Ink system_font = ink_in(kBox);
    // A negative height asks for characters 36 pixels high, not for a line cell of that height.
    HFONT big = CreateFontA(-36, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH, "arial bold");
    ASSERT_NE(big, nullptr);
    InvalidateRect(owner, nullptr, TRUE);
    run_queue();
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    run_queue();
    Ink big_font = ink_in(kBox);
    EXPECT_EQ(SendMessageA(control, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    // "Hg" has both an ascender and a descender, so the rows it covers follow the size of the
    // font.
    EXPECT_GT(big_font.bottom - big_font.top, system_font.bottom - system_font.top + 8);
    // The control goes first: it uses the font without owning it, so the font may be deleted only
    // when no window draws with it.
    DestroyWindow(control);
    DeleteObject(big);
}

struct IconCase {
    const char* name;
    // Passed as the control's window text, which an icon static takes as the name of its icon. A
    // leading # means a numeric identifier.
    const char* text;
    bool shown;
    friend void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }
};

class IconStatic : public OwnerWindow, public testing::WithParamInterface<IconCase> {};

// A 32 x 32 icon static at (164, 44) over the owner's red, with a null brush.
TEST_P(IconStatic, shows_the_icon_its_text_names_and_nothing_else) {
    owner_behaviour().ctlcolor_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    run_queue();
    HWND icon = create_static(SS_ICON, 2500, 164, 44, 32, 32, GetParam().text);
    run_queue();
    Ink ink = ink_in(Box{164, 44, 32, 32});
    EXPECT_EQ(SendMessageA(icon, STM_GETICON, 0, 0) != 0, GetParam().shown);
    EXPECT_EQ(ink.pixels > 50, GetParam().shown) << ink.pixels;
    // The eight columns to the right of the control, 196 to 203, must still be red, so the icon
    // does not spill out of its box.
    EXPECT_EQ(ink_in(Box{164 + 32, 44, 8, 32}).pixels, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, IconStatic,
                         testing::Values(IconCase{"numbered", "#32516", true},
                                         IconCase{"unknown_name", "NoSuchIcon", false}),
                         [](const testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

TEST_F(OwnerWindow, static_types_outside_the_subset_are_not_created) {
    EXPECT_EQ(create_static(SS_BITMAP, 1, 0, 0, 10, 10, ""), nullptr);
    // The same call with a supported type succeeds, which shows that the refusal above is due to
    // the style.
    EXPECT_NE(create_static(SS_RIGHT, 2, 0, 0, 10, 10, "x"), nullptr);
}

}  // namespace
}  // namespace controls_test
