// Device contexts and the object table: selection, deletion rules, stock objects,
// saved states, bitmap information and device capabilities.
#include <gtest/gtest.h>

#include "memory_dc.h"

// The first three calls return the stock objects a new DC starts with. The next three put stock
// objects back and must return the created ones, which also frees those for the deletes at the
// end. The bitmap is checked last, because selecting other kinds must not disturb it.
TEST(DeviceContext, select_object_returns_the_previous_object_of_each_kind) {
    MemoryDc target(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HFONT font = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "arial");
    HDC dc = target.dc();
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), target.bitmap());
    for (HGDIOBJ object : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font)}) EXPECT_TRUE(DeleteObject(object));
}

// A failed delete must leave the object usable: the same bitmap and brush are deleted successfully
// once the old objects are back in the DC. Stock objects refuse deletion whether or not they are
// selected.
TEST(DeviceContext, delete_object_fails_while_selected_and_for_stock_objects) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 8);
    HBRUSH brush = CreateSolidBrush(kBlue);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(brush));
    for (int stock : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT})
        EXPECT_FALSE(DeleteObject(GetStockObject(stock))) << stock;
    SelectObject(dc, old_bitmap);
    SelectObject(dc, old_brush);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "a second delete must fail";
    EXPECT_TRUE(DeleteDC(dc));
}

// The bitmap is never selected out here, so deleting the DC is what ends its hold and lets the
// second delete succeed.
TEST(DeviceContext, deleting_a_dc_releases_its_selected_bitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    SelectObject(dc, bitmap);
    EXPECT_FALSE(DeleteObject(bitmap));
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// The bitmap is still held by the first DC, so the second gets null as its result instead of a
// previous object.
TEST(DeviceContext, a_bitmap_is_selected_into_one_dc_at_a_time) {
    MemoryDc first(2, 2);
    HDC second = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(second, first.bitmap()), nullptr);
    DeleteDC(second);
}

TEST(DeviceContext, null_and_stale_handles_fail_with_their_documented_results) {
    HDC stale = CreateCompatibleDC(nullptr);
    DeleteDC(stale);
    HBRUSH gone = CreateSolidBrush(kRed);
    DeleteObject(gone);
    // Null and a deleted DC must give the same results. The failure value depends on the call:
    // null for handles, FALSE or 0 for the others, and all bits set for GetPixel, where 0 would
    // mean a black pixel.
    for (HDC dc : {HDC(nullptr), stale}) {
        EXPECT_EQ(CreateCompatibleBitmap(dc, 4, 4), nullptr);
        EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);
        EXPECT_FALSE(DeleteDC(dc));
        EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
        EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, BLACKNESS));
        EXPECT_EQ(GetPixel(dc, 0, 0), COLORREF(0xFFFFFFFF));
        RECT r{0, 0, 1, 1};
        EXPECT_EQ(FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH))), 0);
        EXPECT_EQ(DrawTextA(dc, "x", 1, &r, 0), 0);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
    }
    // New objects are created here after the brush was deleted, so the old handle must stay
    // invalid even if its place in the table is taken again.
    MemoryDc target(2, 2);
    EXPECT_EQ(SelectObject(target.dc(), gone), nullptr);
    EXPECT_FALSE(DeleteObject(nullptr));
    // For a live bitmap a null buffer asks for the size needed, so the 0 comes from the stale
    // handle and not from the missing buffer.
    EXPECT_EQ(GetObjectA(gone, sizeof(BITMAP), nullptr), 0);
}

// Besides zero and negative sides, a size whose sides are each valid numbers is refused for its
// area: 100000 x 100000 is 10^10 pixels, more than 32 bits can count.
TEST(DeviceContext, impossible_bitmap_sizes_are_refused) {
    HDC dc = CreateCompatibleDC(nullptr);
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {100000, 100000}})
        EXPECT_EQ(CreateCompatibleBitmap(dc, w, h), nullptr) << w << " x " << h;
    DeleteDC(dc);
}

TEST(DeviceContext, get_object_describes_a_bitmap_in_the_screen_format) {
    MemoryDc target(7, 3);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(target.bitmap(), sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmPlanes, 1);
    // Seven pixels of 4 bytes make 28 bytes a row.
    EXPECT_EQ(info.bmWidthBytes, 28);
}

// The state is saved before the brush, text colour and background mode change, so the restore must
// undo all three. SetTextColor returns the previous colour, which is how the restored black is
// read. The restore also uses up the saved state, so a second one with the same number fails.
TEST(DeviceContext, restore_dc_brings_back_objects_and_colours) {
    MemoryDc target(2, 2);
    HDC dc = target.dc();
    int saved = SaveDC(dc);
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(dc, brush);
    SetTextColor(dc, kRed);
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(RestoreDC(dc, saved));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SetTextColor(dc, kBlack), kBlack);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_TRUE(DeleteObject(brush)) << "the restored state no longer holds the brush";
    EXPECT_FALSE(RestoreDC(dc, saved)) << "a state is restored once";
}

// The values describe the screen, not the selected bitmap, which is only 1 x 1 here.
TEST(DeviceContext, device_caps_describe_an_800_by_600_true_colour_screen) {
    MemoryDc target(1, 1);
    struct Case {
        int index, value;
    } cases[] = {{HORZRES, 800}, {VERTRES, 600}, {BITSPIXEL, 32}, {PLANES, 1}, {LOGPIXELSX, 96},
                 {LOGPIXELSY, 96}, {TECHNOLOGY, DT_RASDISPLAY}};
    for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(target.dc(), c.index), c.value) << c.index;
    EXPECT_TRUE(GetDeviceCaps(target.dc(), RASTERCAPS) & RC_STRETCHDIB);
}
