// Text: font mapping and metrics, where text lands, its colour, anti-aliasing, the
// background modes and DrawTextA's layout flags.
#include <gtest/gtest.h>

#include "memory_dc.h"

namespace {

// The weight argument is 0 (FW_DONTCARE), so a bold face can only come from the face name. The
// caller owns the font and normally hands it to WithFont.
HFONT Arial(int height, const char* face = "arial") {
    return CreateFontA(height, 0, 0, 0, 0, 0, 0, 0, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

// Selects a font into a DC for the life of the object, then deletes it.
class WithFont {
public:
    WithFont(HDC dc, HFONT font) : dc_(dc), font_(font), old_(SelectObject(dc, font)) {}
    ~WithFont() {
        // The old font goes back first, because a font must not be deleted while a DC has it
        // selected.
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

struct Ink {
    // Starts inside out, so the first ink pixel sets all four sides. Without ink, right and bottom
    // stay -1. The right and bottom sides are exclusive.
    RECT box{1 << 20, 1 << 20, -1, -1};
    int pixels = 0, full = 0, partial = 0;
};

// Every pixel that is not the background colour, and how many are exactly `colour`.
Ink FindInk(const MemoryDc& dc, int width, int height, COLORREF background, COLORREF colour) {
    Ink ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = dc.At(x, y);
            if (c == background) continue;
            // Each ink pixel counts here and then once more, as full when it has exactly the text
            // colour or as partial when it is a blend, so pixels = full + partial.
            ++ink.pixels;
            (c == colour ? ink.full : ink.partial)++;
            ink.box = RECT{std::min(ink.box.left, LONG(x)), std::min(ink.box.top, LONG(y)),
                           std::max(ink.box.right, LONG(x + 1)), std::max(ink.box.bottom, LONG(y + 1))};
        }
    return ink;
}

}  // namespace

TEST(Fonts, a_negative_height_is_the_character_height_of_an_arial_metric_face) {
    // Arial's metrics (Liberation Sans has the same): ascent 0.905 em, descent 0.212 em.
    struct Case {
        int height, ascent, descent;
    } cases[] = {{-13, 12, 3}, {-16, 15, 4}, {-48, 44, 11}};
    // One pixel is enough, since only metrics are read and nothing is drawn.
    MemoryDc dest(1, 1);
    for (const char* face : {"arial", "Arial", "arial bold"})
        for (const Case& c : cases) {
            WithFont font(dest.dc(), Arial(c.height, face));
            TEXTMETRICA tm{};
            ASSERT_TRUE(GetTextMetricsA(dest.dc(), &tm));
            // Ascent and descent both round up: at 48 pixels per em, 43.44 becomes 44 and 10.18
            // becomes 11.
            EXPECT_EQ(tm.tmAscent, c.ascent) << face << " " << c.height;
            EXPECT_EQ(tm.tmDescent, c.descent) << face << " " << c.height;
            EXPECT_EQ(tm.tmHeight, c.ascent + c.descent);
            // The internal leading is the cell height less the character height. c.height is
            // negative, so adding it subtracts: 12 + 3 - 13 = 2.
            EXPECT_EQ(tm.tmInternalLeading, c.ascent + c.descent + c.height);
        }
}

TEST(Fonts, arial_and_arial_bold_map_to_liberation_sans) {
    MemoryDc dest(1, 1);
    for (const char* face : {"arial", "ARIAL", "arial bold"}) {
        WithFont font(dest.dc(), Arial(-13, face));
        char name[64] = "";
        // The count returned includes the terminating null: 15 letters and spaces, plus 1. It
        // names the family, so the bold face gives the same answer.
        EXPECT_EQ(GetTextFaceA(dest.dc(), sizeof name, name), 16) << face;
        EXPECT_STREQ(name, "Liberation Sans") << face;
    }
    WithFont font(dest.dc(), Arial(-13));
    char cut[5];
    // The name is cut to the buffer: four characters and the null, which the returned 5 counts
    // too.
    EXPECT_EQ(GetTextFaceA(dest.dc(), sizeof cut, cut), 5);
    EXPECT_STREQ(cut, "Libe");
}

TEST(Fonts, arial_bold_is_the_bold_face_and_wider_than_arial) {
    MemoryDc dest(1, 1);
    SIZE regular{}, bold{};
    TEXTMETRICA tm{};
    {
        WithFont font(dest.dc(), Arial(-13));
        // The inner block ends the font's selection before the bold one is selected.
        GetTextExtentPoint32A(dest.dc(), "Mellowtint colours", 18, &regular);
        GetTextMetricsA(dest.dc(), &tm);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    }
    {
        WithFont font(dest.dc(), Arial(-13, "arial bold"));
        GetTextExtentPoint32A(dest.dc(), "Mellowtint colours", 18, &bold);
        GetTextMetricsA(dest.dc(), &tm);
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
    }
    EXPECT_GT(bold.cx, regular.cx);
    // The bold cell is as high as the regular one at this size: ascent 12 + descent 3.
    EXPECT_EQ(bold.cy, 15);
    EXPECT_GT(regular.cx, 80);
    EXPECT_LT(regular.cx, 130);
}

TEST(Fonts, a_face_that_is_not_installed_still_draws_text) {
    MemoryDc dest(80, 20);
    WithFont font(dest.dc(), Arial(-13, "no such face anywhere"));
    SetBkMode(dest.dc(), TRANSPARENT);
    TextOutA(dest.dc(), 2, 2, "Hello", 5);
    // Any pixel that differs from white counts, blended edges included, so the test does not
    // depend on which face stands in.
    EXPECT_GT(FindInk(dest, 80, 20, kWhite, kBlack).pixels, 20);
}

TEST(TextOut, draws_anti_aliased_text_in_the_text_colour_below_the_given_point) {
    MemoryDc dest(60, 30);
    WithFont font(dest.dc(), Arial(-16));
    SetBkMode(dest.dc(), TRANSPARENT);
    SetTextColor(dest.dc(), kRed);
    TextOutA(dest.dc(), 10, 5, "Hill", 4);
    Ink ink = FindInk(dest, 60, 30, kWhite, kRed);
    EXPECT_GT(ink.full, 10) << "the stems are fully covered, in exactly the text colour";
    EXPECT_GT(ink.partial, 0) << "edges are blended";
    SIZE extent{};
    GetTextExtentPoint32A(dest.dc(), "Hill", 4, &extent);
    // The ink has to stay within the advance width that GetTextExtentPoint32A measures from the
    // starting x.
    EXPECT_GE(ink.box.left, 10);
    EXPECT_LE(ink.box.right, 10 + extent.cx);
    // Capitals and l stand on the baseline (5 + ascent 15) and rise about 0.72 em.
    EXPECT_EQ(ink.box.bottom, 20);
    // 0.72 of 16 pixels is about 11.5, so the top row is near 8; one pixel either way is allowed
    // for hinting and blending.
    EXPECT_NEAR(ink.box.top, 20 - 12, 1);
}

TEST(TextOut, aligns_to_the_baseline_and_the_right_when_asked) {
    MemoryDc dest(60, 30);
    WithFont font(dest.dc(), Arial(-16));
    SetBkMode(dest.dc(), TRANSPARENT);
    SetTextAlign(dest.dc(), TA_RIGHT | TA_BASELINE);
    TextOutA(dest.dc(), 50, 25, "HH", 2);
    Ink ink = FindInk(dest, 60, 30, kWhite, kBlack);
    // The bottom is exclusive, so the last inked row is 24, just above the baseline at y = 25.
    EXPECT_EQ(ink.box.bottom, 25);
    EXPECT_LE(ink.box.right, 50);
    // The text's advance ends at x = 50. The narrow blank at the right of the H may keep the ink
    // up to two pixels short of it.
    EXPECT_GE(ink.box.right, 48);
}

TEST(TextOut, an_opaque_background_fills_the_text_cell) {
    MemoryDc dest(60, 30);
    WithFont font(dest.dc(), Arial(-13));
    SetBkColor(dest.dc(), kBlue);
    TextOutA(dest.dc(), 4, 4, "ab", 2);  // OPAQUE is the default mode
    SIZE extent{};
    GetTextExtentPoint32A(dest.dc(), "ab", 2, &extent);
    EXPECT_EQ(dest.At(4, 4), kBlue);
    // The cell runs from (4, 4) for extent.cx by extent.cy pixels. Its last corner is blue, and
    // the pixels just right of it, below it and left of it stay white.
    EXPECT_EQ(dest.At(4 + extent.cx - 1, 4 + extent.cy - 1), kBlue);
    EXPECT_EQ(dest.At(4 + extent.cx, 4), kWhite);
    EXPECT_EQ(dest.At(4, 4 + extent.cy), kWhite);
    EXPECT_EQ(dest.At(3, 4), kWhite);
}

TEST(DrawText, centres_a_single_line_in_its_box_and_clips_to_it) {
    MemoryDc dest(120, 40);
    WithFont font(dest.dc(), Arial(-13, "arial bold"));
    SetBkMode(dest.dc(), TRANSPARENT);
    SetTextColor(dest.dc(), kGreen);
    RECT box{10, 5, 110, 35};
    DrawTextA(dest.dc(), "Print", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    Ink ink = FindInk(dest, 120, 40, kWhite, kGreen);
    ASSERT_GT(ink.full, 0);
    // The box's centre is (60, 20). The vertical tolerance is wider because the line's cell is
    // centred, and the ink does not fill the cell evenly.
    EXPECT_NEAR((ink.box.left + ink.box.right) / 2.0, 60, 2);
    EXPECT_NEAR((ink.box.top + ink.box.bottom) / 2.0, 20, 3);

    MemoryDc small(40, 20);
    WithFont small_font(small.dc(), Arial(-13));
    // The box is 10 x 7 pixels, too narrow for the text and lower than its 15-pixel line, so both
    // the right and the bottom side have to clip.
    RECT tight{5, 5, 15, 12};
    SetBkMode(small.dc(), TRANSPARENT);
    DrawTextA(small.dc(), "WWWW", -1, &tight, DT_LEFT | DT_SINGLELINE);
    Ink clipped = FindInk(small, 40, 20, kWhite, kBlack);
    EXPECT_GT(clipped.pixels, 0);
    EXPECT_GE(clipped.box.left, 5);
    EXPECT_LE(clipped.box.right, 15);
    EXPECT_LE(clipped.box.bottom, 12);
}

TEST(DrawText, word_break_wraps_between_words_and_calcrect_measures_the_lines) {
    MemoryDc dest(200, 100);
    WithFont font(dest.dc(), Arial(-13));
    const char* text = "The file duck.col is missing.";
    SIZE whole{};
    GetTextExtentPoint32A(dest.dc(), text, 29, &whole);

    RECT one_line{0, 0, 400, 0};
    // DT_CALCRECT returns the text height and shrinks the 400-pixel width to that of the text.
    EXPECT_EQ(DrawTextA(dest.dc(), text, -1, &one_line, DT_CALCRECT | DT_WORDBREAK), 15);
    EXPECT_EQ(one_line.right, whole.cx);
    EXPECT_EQ(one_line.bottom, 15);

    SIZE first{};
    GetTextExtentPoint32A(dest.dc(), text, 17, &first);  // "The file duck.col"
    // Three spare pixels do not hold another word, so the line breaks after "duck.col".
    const int width = first.cx + 3;
    RECT narrow{0, 0, width, 0};
    EXPECT_EQ(DrawTextA(dest.dc(), text, -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 30);
    // The space at the break is not measured, and "is missing." is narrower than the first line.
    EXPECT_EQ(narrow.right, first.cx) << "the widest line";
    EXPECT_EQ(narrow.bottom, 30);
    EXPECT_EQ(FindInk(dest, 200, 100, kWhite, kBlack).pixels, 0) << "measuring draws nothing";

    SetBkMode(dest.dc(), TRANSPARENT);
    RECT box{0, 0, width, 100};
    DrawTextA(dest.dc(), text, -1, &box, DT_WORDBREAK);
    Ink ink = FindInk(dest, 200, 100, kWhite, kBlack);
    EXPECT_LE(ink.box.right, width);
    EXPECT_GT(ink.box.bottom, 15) << "a second line";
    EXPECT_LE(ink.box.bottom, 30);
}

TEST(DrawText, breaks_lines_at_line_ends_unless_it_is_a_single_line) {
    MemoryDc dest(1, 1);
    WithFont font(dest.dc(), Arial(-13));
    SIZE longer{};
    GetTextExtentPoint32A(dest.dc(), "second line", 11, &longer);
    RECT r{0, 0, 500, 0};
    // Three lines of 15 pixels: "\r\n" is one break, not two, which would give 60.
    EXPECT_EQ(DrawTextA(dest.dc(), "first\r\nsecond line\nthird", -1, &r, DT_CALCRECT), 45);
    EXPECT_EQ(r.right, longer.cx);
    // DT_CALCRECT overwrote the rectangle, so each call starts from a new one.
    r = RECT{0, 0, 500, 0};
    EXPECT_EQ(DrawTextA(dest.dc(), "first\nsecond", -1, &r, DT_CALCRECT | DT_SINGLELINE), 15);
}

TEST(DrawText, removes_prefix_ampersands_unless_told_not_to) {
    MemoryDc dest(1, 1);
    WithFont font(dest.dc(), Arial(-13));
    SIZE plain{}, doubled{};
    // GetTextExtentPoint32A gives ampersands no special meaning, so its widths are the reference
    // for what DrawTextA should leave.
    GetTextExtentPoint32A(dest.dc(), "Print", 5, &plain);
    GetTextExtentPoint32A(dest.dc(), "A&B", 3, &doubled);
    RECT r{0, 0, 500, 0};
    DrawTextA(dest.dc(), "&Print", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, plain.cx);
    r = RECT{0, 0, 500, 0};
    // A doubled ampersand stands for one literal "&", so this measures as "A&B".
    DrawTextA(dest.dc(), "A&&B", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, doubled.cx);
    r = RECT{0, 0, 500, 0};
    // With DT_NOPREFIX the single ampersand is kept as text.
    DrawTextA(dest.dc(), "A&B", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right, doubled.cx);
}
