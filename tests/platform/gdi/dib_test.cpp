// DIB copies onto DCs: colour tables, every supported depth, bottom-up and top-down
// rows, partial scan lines, stretching, the page-sized copy and refused headers.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/dib.h"
#include "memory_dc.h"

using Picture = std::vector<std::string>;

namespace {

// The colour table directly follows the 40-byte header, which is the layout BITMAPINFO expects, so
// the struct can be passed as one. The pointer from info() refers to this object and is valid only
// as long as it lives.
struct Dib {
    BITMAPINFOHEADER header{};
    RGBQUAD colours[256]{};
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// A negative height describes a top-down image. The palette may hold at most 256 colours, the size
// of the table. RGBQUAD stores blue first, so the channels are swapped from COLORREF order.
// Without a palette biClrUsed is 0, as the 24 and 32 bit cases need.
Dib Describe(int width, int height, int bits, const std::vector<COLORREF>& palette = {}) {
    Dib dib;
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = width;
    dib.header.biHeight = height;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = WORD(bits);
    dib.header.biCompression = BI_RGB;
    dib.header.biClrUsed = DWORD(palette.size());
    for (size_t i = 0; i < palette.size(); ++i)
        dib.colours[i] = RGBQUAD{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
    return dib;
}

// The order fixes what the pixel bytes in these tests mean: 0 is '#', 1 is 'r', 2 is 'g', 3 is 'b'
// and 4 is '.'.
const std::vector<COLORREF> kPalette{kBlack, kRed, kGreen, kBlue, kWhite};

}  // namespace

// The second stored row, 4 0 1, is the top of the picture and lands in row 1 from column 1 as
// ".#r". The 0xEE bytes are padding; if the row length were taken as 3 instead of 4, they would be
// read as pixels.
TEST(SetDIBitsToDevice, draws_a_bottom_up_8_bit_image_through_its_colour_table) {
    Dib dib = Describe(3, 2, 8, kPalette);
    const uint8_t bits[] = {1, 2, 3, 0xEE, 4, 0, 1, 0xEE};  // bottom row first, rows padded to 4 bytes
    MemoryDc dest(4, 3);
    EXPECT_EQ(SetDIBitsToDevice(dest.dc(), 1, 1, 3, 2, 0, 0, 0, 2, bits, dib.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"....", "..#r", ".rgb"}));
}

TEST(SetDIBitsToDevice, draws_a_top_down_image_top_row_first) {
    // The negative height makes the first stored row, 4 0 1, the top one.
    Dib dib = Describe(3, -2, 8, kPalette);
    const uint8_t bits[] = {4, 0, 1, 0, 1, 2, 3, 0};
    MemoryDc dest(3, 2);
    SetDIBitsToDevice(dest.dc(), 0, 0, 3, 2, 0, 0, 0, 2, bits, dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{".#r", "rgb"}));
}

TEST(SetDIBitsToDevice, copies_halves_of_an_image_from_partial_scan_lines) {
    // A 2 x 4 image, scan lines from the bottom: rr, gg, bb, ##.
    Dib dib = Describe(2, 4, 8, kPalette);
    const uint8_t bits[] = {1, 1, 0, 0, 2, 2, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0};
    MemoryDc dest(2, 4);
    // Upper half: rows 2-3 counted from the bottom, from the whole image.
    SetDIBitsToDevice(dest.dc(), 0, 0, 2, 2, 0, 2, 0, 4, bits, dib.info(), DIB_RGB_COLORS);
    // Lower half: only the two scan lines it needs are passed.
    SetDIBitsToDevice(dest.dc(), 0, 2, 2, 2, 0, 0, 0, 2, bits, dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"##", "bb", "gg", "rr"}));

    // Scan lines 2 and 3 alone, for the whole picture: rows without data stay as they were.
    MemoryDc part(2, 4);
    // The start line is 2 and the data pointer skips two rows of 4 bytes, so bits + 8 holds the bb
    // line followed by the ## line. They belong to the top half of the picture, and the result
    // counts the two lines supplied, not the four rows asked for.
    EXPECT_EQ(SetDIBitsToDevice(part.dc(), 0, 0, 2, 4, 0, 0, 2, 2, bits + 8, dib.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(part.Picture(kLegend), (Picture{"##", "bb", "..", ".."}));
}

// Packed pixels are read from the high end of each byte: 0x12 0x30 at 4 bits gives 1 2 3 0. At 24
// and 32 bits the bytes run blue, green, red, so 0 0 255 is red, and the fourth byte of a 32-bit
// pixel, 9 here, has no effect.
TEST(SetDIBitsToDevice, decodes_every_supported_depth) {
    struct Case {
        int bits;
        std::vector<uint8_t> row;
        std::string expected;
    } cases[] = {
        {1, {0x50, 0, 0, 0}, ".#.#"},  // palette: black, red; bits 0101 -> 0 1 0 1
        {4, {0x12, 0x30, 0, 0}, "rgb#"},
        {8, {3, 2, 1, 0}, "bgr#"},
        {24, {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255}, "rgb."},
        {32, {0, 0, 255, 9, 0, 255, 0, 9, 255, 0, 0, 9, 255, 255, 255, 9}, "rgb."},
    };
    for (const Case& c : cases) {
        // The 1-bit case uses a palette of white and black, so the bits 0101 come out as ".#.#".
        // The deeper formats get no palette.
        Dib dib = Describe(4, 1, c.bits, c.bits == 1 ? std::vector<COLORREF>{kWhite, kBlack} : c.bits <= 8 ? kPalette : std::vector<COLORREF>{});
        // On a green surface a pixel that was missed cannot pass for the white ones expected.
        MemoryDc dest(4, 1, kGreen);
        EXPECT_EQ(SetDIBitsToDevice(dest.dc(), 0, 0, 4, 1, 0, 0, 0, 1, c.row.data(), dib.info(), DIB_RGB_COLORS), 1);
        EXPECT_EQ(dest.Picture(kLegend), Picture{c.expected}) << c.bits << " bits";
    }
}

// The table declares two colours, so index 7 has no entry and must be drawn black, while index 1
// still gives green.
TEST(SetDIBitsToDevice, indices_past_a_short_colour_table_are_black) {
    Dib dib = Describe(2, 1, 8, {kRed, kGreen});
    const uint8_t bits[] = {1, 7, 0, 0};
    MemoryDc dest(2, 1);
    SetDIBitsToDevice(dest.dc(), 0, 0, 2, 1, 0, 0, 0, 1, bits, dib.info(), DIB_RGB_COLORS);
    EXPECT_EQ(dest.Picture(kLegend), Picture{"g#"});
}

TEST(SetDIBitsToDevice, places_a_page_pixel_at_the_page_origin_of_the_screen) {
    // The page: 660 x 460, one byte per pixel, bottom-up, drawn at (70, 70).
    std::vector<uint8_t> page(660 * 460, 4);
    // Turns a top-down position into an index in the bottom-up data: (0, 0) is in the last stored
    // row, at 459 * 660. Rows need no padding, as 660 is a multiple of 4.
    auto at = [&](int x, int y) -> uint8_t& { return page[size_t(460 - 1 - y) * 660 + x]; };
    at(0, 0) = 1, at(659, 0) = 2, at(0, 459) = 3, at(300, 200) = 0;
    Dib dib = Describe(660, 460, 8, kPalette);
    MemoryDc screen(800, 600, kGreen);
    EXPECT_EQ(SetDIBitsToDevice(screen.dc(), 70, 70, 660, 460, 0, 0, 0, 460, page.data(), dib.info(), DIB_RGB_COLORS), 460);
    // Page corners land at 70 plus their offset: 70 + 659 = 729 across and 70 + 459 = 529 down.
    // The pixels just beyond them must keep the green of the screen.
    EXPECT_EQ(screen.At(70, 70), kRed);
    EXPECT_EQ(screen.At(729, 70), kGreen) << "palette green";
    EXPECT_EQ(screen.At(70, 529), kBlue);
    EXPECT_EQ(screen.At(370, 270), kBlack);
    EXPECT_EQ(screen.At(71, 71), kWhite);
    EXPECT_EQ(screen.At(69, 70), kGreen) << "outside the page";
    EXPECT_EQ(screen.At(730, 529), kGreen);
    EXPECT_EQ(screen.At(729, 530), kGreen);
}

TEST(StretchDIBits, doubles_an_image_and_reports_its_scan_lines) {
    Dib dib = Describe(2, 2, 8, kPalette);
    const uint8_t bits[] = {3, 0, 0, 0, 1, 2, 0, 0};  // picture: rg over b#
    MemoryDc dest(4, 4);
    // The result is the number of source scan lines, 2, not the 4 rows drawn.
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, 4, 4, 0, 0, 2, 2, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"rrgg", "rrgg", "bb##", "bb##"}));
}

// A negative extent runs back from the given point. From (2, 2) with -2 by -2 the image covers
// columns and rows 0 to 1 turned both ways, "#b" over "gr". From (4, 0) with only the width
// negative it covers columns 2 to 3, "gr" over "#b".
TEST(StretchDIBits, mirrors_along_negative_destination_extents) {
    Dib dib = Describe(2, 2, 8, kPalette);
    const uint8_t bits[] = {3, 0, 0, 0, 1, 2, 0, 0};  // picture: rg over b#
    MemoryDc dest(4, 2);
    EXPECT_EQ(StretchDIBits(dest.dc(), 2, 2, -2, -2, 0, 0, 2, 2, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(StretchDIBits(dest.dc(), 4, 0, -2, 2, 0, 0, 2, 2, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"#bgr", "gr#b"})) << "left: turned half round; right: left for right";
}

// Source (0, 0) is therefore the lower left pixel, b, and (1, 1) the upper right one, g. Counting
// from the top would give "r#" instead.
TEST(StretchDIBits, counts_source_rows_of_a_bottom_up_image_from_its_bottom_edge) {
    Dib dib = Describe(2, 2, 8, kPalette);
    const uint8_t bits[] = {3, 0, 0, 0, 1, 2, 0, 0};
    MemoryDc dest(2, 1);
    StretchDIBits(dest.dc(), 0, 0, 1, 1, 0, 0, 1, 1, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY);
    StretchDIBits(dest.dc(), 1, 0, 1, 1, 1, 1, 1, 1, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(dest.Picture(kLegend), Picture{"bg"});
}

TEST(StretchDIBits, shrinks_a_framed_image_by_sampling_pixel_centres) {
    Dib dib = Describe(4, 4, 8, kPalette);
    const uint8_t bits[] = {0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0};  // top-down: ####, #b.#, #rg#, ####
    // The green surface leaves a visible border, so drawing outside the 2 x 2 target at (1, 1)
    // would show.
    MemoryDc dest(3, 3, kGreen);
    EXPECT_EQ(StretchDIBits(dest.dc(), 1, 1, 2, 2, 0, 0, 4, 4, bits, dib.info(), DIB_RGB_COLORS, SRCCOPY), 4);
    // Centre sampling takes source columns and rows 1 and 3 (top-down): "b#" over "##".
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"ggg", "gb#", "g##"}));
}

TEST(DibCopies, refuse_headers_they_cannot_read_and_leave_the_surface_alone) {
    // Every index is 0, which is black in the palette, so a copy that was wrongly accepted would
    // show on the green surface.
    const uint8_t bits[64] = {};
    struct Case {
        const char* name;
        // Spoils one thing in a header that is otherwise valid, so a refusal can only come from
        // that field. The palette index case leaves the header alone and differs in the usage
        // argument. A width of 1 << 30 at 8 bits is 2^33 bits a row, which overflows 32-bit
        // arithmetic.
        void (*spoil)(Dib&);
        UINT usage;
    } cases[] = {
        {"core header size", [](Dib& d) { d.header.biSize = 12; }, DIB_RGB_COLORS},
        {"two planes", [](Dib& d) { d.header.biPlanes = 2; }, DIB_RGB_COLORS},
        {"RLE compression", [](Dib& d) { d.header.biCompression = BI_RLE8; }, DIB_RGB_COLORS},
        {"zero width", [](Dib& d) { d.header.biWidth = 0; }, DIB_RGB_COLORS},
        {"zero height", [](Dib& d) { d.header.biHeight = 0; }, DIB_RGB_COLORS},
        {"16 bits", [](Dib& d) { d.header.biBitCount = 16; }, DIB_RGB_COLORS},
        {"too many colours", [](Dib& d) { d.header.biClrUsed = 300; }, DIB_RGB_COLORS},
        {"huge width", [](Dib& d) { d.header.biWidth = 1 << 30; }, DIB_RGB_COLORS},
        {"palette indices", [](Dib&) {}, DIB_PAL_COLORS},
    };
    for (const Case& c : cases) {
        Dib dib = Describe(2, 2, 8, kPalette);
        c.spoil(dib);
        MemoryDc dest(2, 2, kGreen);
        EXPECT_EQ(SetDIBitsToDevice(dest.dc(), 0, 0, 2, 2, 0, 0, 0, 2, bits, dib.info(), c.usage), 0) << c.name;
        EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, dib.info(), c.usage, SRCCOPY), 0) << c.name;
        EXPECT_EQ(dest.Picture(kLegend), (Picture{"gg", "gg"})) << c.name;
    }
    // With a valid header, missing pixel data or a missing header must still be refused with 0.
    Dib good = Describe(2, 2, 8, kPalette);
    MemoryDc dest(2, 2);
    EXPECT_EQ(SetDIBitsToDevice(dest.dc(), 0, 0, 2, 2, 0, 0, 0, 2, nullptr, good.info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST(PackedDib, cut_short_anywhere_is_refused_without_reading_past_its_end) {
    // A 5 x 3, 8-bit packed DIB: header, four colours, rows of 8 bytes.
    Dib dib = Describe(5, 3, 8, {kBlack, kRed, kGreen, kBlue});
    // Only the four declared colours are copied, not the whole table of 256, so the pixels start
    // at byte 40 + 16 = 56. With three rows of 8 bytes the complete DIB has 80.
    std::vector<uint8_t> whole(reinterpret_cast<const uint8_t*>(&dib), reinterpret_cast<const uint8_t*>(&dib) + 40 + 4 * 4);
    // Each row starts one index later than the row below it: 0 1 2 3 0 at the bottom, then 1 2 3 0
    // 1, then 2 3 0 1 2 at the top, which reads "gb#rg". The last three bytes of each row are
    // padding.
    for (int i = 0; i < 24; ++i) whole.push_back(uint8_t((i / 8 + i) % 4));  // rows bottom-up
    // Covers every length from 0 to 79, so the cut falls in the header, in the colours and in each
    // row. Even a DIB that lacks only final padding bytes is refused.
    for (size_t size = 0; size < whole.size(); ++size) {
        // A block of exactly this size lets a memory checker notice a read past its end, which a
        // longer buffer would hide.
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + size);  // exactly `size` bytes on the heap
        EXPECT_EQ(gdi::bitmap_from_packed_dib(cut.data(), cut.size()), nullptr) << size << " bytes";
    }
    HBITMAP bitmap = gdi::bitmap_from_packed_dib(whole.data(), whole.size());
    ASSERT_NE(bitmap, nullptr);
    MemoryDc dest(5, 3);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dest.dc(), 0, 0, 5, 3, source, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"gb#rg", "rgb#r", "#rgb#"}));
    // The bitmap is selected out before the DC goes, and deleted last, when no DC holds it.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}
