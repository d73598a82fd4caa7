// Block transfers: exact copies with clipping on both surfaces, nearest-neighbour
// stretches up and down, overlapping copies, pattern fills and raster operations.
#include <gtest/gtest.h>

#include "memory_dc.h"

using Picture = std::vector<std::string>;

// Each case draws on a fresh white surface, so '.' marks pixels the copy left alone. Clipping must
// keep source and destination in step: with the destination at (-1, -1), pixel (0, 0) receives
// source pixel (1, 1), which is '#', and the visible part is "#b" over "rg". A source start of -2
// likewise puts source column 0 at destination column 2. A copy that lies wholly outside still
// reports success.
TEST(BitBlt, copies_exact_pixels_clipped_to_both_surfaces) {
    struct Case {
        const char* name;
        int x, y, cx, cy, sx, sy;
        Picture expected;
    } cases[] = {
        {"inside", 1, 1, 3, 3, 0, 0, {".....", ".rgb.", ".g#b.", ".brg."}},
        {"destination off the top left", -1, -1, 3, 3, 0, 0, {"#b...", "rg...", ".....", "....."}},
        {"destination off the bottom right", 3, 2, 3, 3, 0, 0, {".....", ".....", "...rg", "...g#"}},
        {"source off its left edge", 0, 0, 3, 3, -2, 0, {"..r..", "..g..", "..b..", "....."}},
        {"source off its bottom right", 0, 0, 3, 3, 2, 2, {"g....", ".....", ".....", "....."}},
        {"wholly outside", 5, 0, 3, 3, 0, 0, {".....", ".....", ".....", "....."}},
        {"part of the source", 0, 1, 2, 1, 1, 1, {".....", "#b...", ".....", "....."}},
    };
    MemoryDc source(3, 3);
    Paint(source.dc(), {"rgb", "g#b", "brg"});
    for (const Case& c : cases) {
        MemoryDc dest(5, 4);
        EXPECT_TRUE(BitBlt(dest.dc(), c.x, c.y, c.cx, c.cy, source.dc(), c.sx, c.sy, SRCCOPY)) << c.name;
        EXPECT_EQ(dest.Picture(kLegend), c.expected) << c.name;
    }
}

// In both copies the source and destination share pixels. Copying the first row left to right in
// place would read pixels already overwritten and give "rrrr" instead of "rrgb". The second copy
// starts from that result and moves the r and g of column 0 down one row; done top row first
// without care, it would give r twice.
TEST(BitBlt, copies_within_one_bitmap_as_if_through_a_copy) {
    MemoryDc strip(4, 3);
    Paint(strip.dc(), {"rgb.", "g...", "#..."});
    BitBlt(strip.dc(), 1, 0, 3, 1, strip.dc(), 0, 0, SRCCOPY);
    BitBlt(strip.dc(), 0, 1, 1, 2, strip.dc(), 0, 0, SRCCOPY);  // downwards over its own source
    EXPECT_EQ(strip.Picture(kLegend), (Picture{"rrgb", "r...", "g..."}));
}

// The channels mix set and clear bits differently, so the operations give distinct results. For
// red, 0x0F and 0x33 give 0x03 with AND, 0x3F with OR and 0x3C with XOR. The last three operations
// do not depend on the source pixel, although a source is passed.
TEST(BitBlt, applies_raster_operations_bit_by_bit) {
    constexpr COLORREF dest_colour = RGB(0x0F, 0xF0, 0x55), source_colour = RGB(0x33, 0x0F, 0xFF);
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, source_colour},
        {SRCAND, RGB(0x03, 0x00, 0x55)},
        {SRCPAINT, RGB(0x3F, 0xFF, 0xFF)},
        {SRCINVERT, RGB(0x3C, 0xFF, 0xAA)},
        {0x00330008, RGB(0xCC, 0xF0, 0x00)},  // NOTSRCCOPY
        {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(255, 255, 255)},
        {DSTINVERT, RGB(0xF0, 0x0F, 0xAA)},
    };
    MemoryDc source(1, 1, source_colour);
    for (const Case& c : cases) {
        MemoryDc dest(1, 1, dest_colour);
        EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, c.rop));
        EXPECT_EQ(dest.At(0, 0), c.expected) << std::hex << c.rop;
    }
}

// The 4 x 4 result starts at column 1 of a 5 x 5 surface, so column 0 and row 4 must stay white; a
// stretch that runs one pixel too far would show there.
TEST(StretchBlt, doubles_each_pixel) {
    MemoryDc source(2, 2);
    Paint(source.dc(), {"rg", "b#"});
    MemoryDc dest(5, 5);
    EXPECT_TRUE(StretchBlt(dest.dc(), 1, 0, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dest.Picture(kLegend), (Picture{".rrgg", ".rrgg", ".bb##", ".bb##", "....."}));
}

// Destination pixel i samples the source at (i + 0.5) * source size / destination size, rounded
// down. From 4 to 2 that gives 1 and 3, which is where the coloured pixels sit. From 3 to 2 it
// gives 0.75 and 2.25, so columns 0 and 2 are taken and the green one is dropped.
TEST(StretchBlt, shrinks_by_sampling_the_centre_of_each_destination_pixel) {
    MemoryDc source(4, 4);
    Paint(source.dc(), {"....", ".r.g", "....", ".b.#"});
    MemoryDc dest(2, 2);
    StretchBlt(dest.dc(), 0, 0, 2, 2, source.dc(), 0, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"rg", "b#"}));

    MemoryDc three(3, 1);
    Paint(three.dc(), {"rgb"});
    MemoryDc two(2, 1);
    StretchBlt(two.dc(), 0, 0, 2, 1, three.dc(), 0, 0, 3, 1, SRCCOPY);
    EXPECT_EQ(two.Picture(kLegend), (Picture{"rb"}));
}

TEST(StretchBlt, scales_tiles_by_whole_factors_without_seams) {
    // A 2 x 2 tile at scale 3, as the tiled print method uses it.
    MemoryDc tile(2, 2);
    Paint(tile.dc(), {"r#", "gb"});
    MemoryDc out(6, 6);
    StretchBlt(out.dc(), 0, 0, 6, 6, tile.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(out.Picture(kLegend), (Picture{"rrr###", "rrr###", "rrr###", "gggbbb", "gggbbb", "gggbbb"}));
}

// The scale comes from the full rectangles, not the clipped ones. In the first call destination
// pixel (0, 0) is offset 2 of 4 and so samples source pixel 1. In the second, offsets 0 and 1
// sample source pixel 1, while offsets 2 and 3 would need source pixel 2, which does not exist.
TEST(StretchBlt, clips_the_destination_and_skips_missing_source_pixels) {
    MemoryDc source(2, 2);
    Paint(source.dc(), {"rg", "b#"});
    MemoryDc dest(3, 3);
    StretchBlt(dest.dc(), -2, -2, 4, 4, source.dc(), 0, 0, 2, 2, SRCCOPY);  // only the '#' quarter lands
    StretchBlt(dest.dc(), 1, 1, 4, 4, source.dc(), 1, 1, 2, 2, SRCCOPY);    // source half outside
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"##.", "###", ".##"}));
}

TEST(PatBlt, fills_with_the_selected_brush_and_inverts_the_destination) {
    MemoryDc dest(4, 3, kBlack);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(dest.dc(), red);
    EXPECT_TRUE(PatBlt(dest.dc(), 1, 0, 2, 2, PATCOPY));
    // Only column 3 of rows 1 and 2 lies on the surface, so just those two black pixels turn
    // white.
    EXPECT_TRUE(PatBlt(dest.dc(), 3, 1, 5, 5, DSTINVERT));
    EXPECT_FALSE(PatBlt(dest.dc(), 0, 0, 1, 1, SRCCOPY)) << "a source operation needs a source";
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"#rr#", "#rr.", "###."}));
    // The brush must leave the DC first, since a selected object cannot be deleted.
    SelectObject(dest.dc(), old);
    DeleteObject(red);
}
