// Resources compiled from fixtures.rc by the resource compiler at build time: lookup by
// name and id, strings, bitmaps of every depth, damaged bitmaps, cursors with their hot
// spot, icons with transparency, and raw WAVE data.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "../gdi/memory_dc.h"
#include "headless.h"
#include "resources/icon.h"

namespace {

// Checks the resource functions by content rather than by handle alone: bytes against the fixture
// files on disk, bitmaps pixel by pixel, cursors and icons through their decoded images.
// FixtureFile and Pixels supply the data to compare, and resources::find_icon leads from a handle
// to its image. The SetCursor test instead watches what the headless host was told to show. A
// fixture file that cannot be opened gives an empty vector, so the tests check its size before
// they use it.
std::vector<unsigned char> FixtureFile(const char* name) {
    std::ifstream in(std::string(FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The pixels of a bitmap, read through a DC.
std::vector<std::vector<COLORREF>> Pixels(HBITMAP bitmap) {
    // Zeroed first, so a GetObjectA that writes nothing gives an empty result instead of a size
    // made of garbage.
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<std::vector<COLORREF>> rows(info.bmHeight, std::vector<COLORREF>(info.bmWidth));
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) rows[y][x] = GetPixel(dc, x, y);
    // The bitmap has to leave the DC before the DC goes, because the caller still owns it and
    // deletes it afterwards.
    SelectObject(dc, old);
    DeleteDC(dc);
    return rows;
}

}  // namespace

TEST(FindResource, finds_resources_by_name_in_any_case_and_by_id) {
    HMODULE module = GetModuleHandleA(nullptr);
    EXPECT_NE(FindResourceA(module, "Checker", RT_BITMAP), nullptr);
    // Equal handles show that both spellings reach the same entry, not merely that each finds
    // something.
    EXPECT_EQ(FindResourceA(module, "CHECKER", RT_BITMAP), FindResourceA(module, "checker", RT_BITMAP));
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(200), RT_BITMAP), nullptr);
    // A name of "#" and decimal digits stands for the integer id, so "#200" and 200 are one
    // resource.
    EXPECT_EQ(FindResourceA(module, "#200", RT_BITMAP), FindResourceA(module, MAKEINTRESOURCEA(200), RT_BITMAP));
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(3), "WAVE"), nullptr);
    EXPECT_NE(FindResourceA(module, "beep", "wave"), nullptr);
    EXPECT_EQ(FindResourceA(module, "Checker", "WAVE"), nullptr) << "the type must match";
    EXPECT_EQ(FindResourceA(module, "Missing", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(201), RT_BITMAP), nullptr);
    // A lookup that failed can be passed down the chain unchecked: null goes through LoadResource
    // and LockResource and comes out as null.
    EXPECT_EQ(LockResource(LoadResource(module, nullptr)), nullptr);
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);
}

TEST(FindResource, a_wave_resource_is_the_file_byte_for_byte) {
    HMODULE module = GetModuleHandleA(nullptr);
    std::vector<unsigned char> file = FixtureFile("beep.wav");
    ASSERT_FALSE(file.empty());
    // One WAVE file is expected under both an id and a name. The casts give both elements the same
    // type, without which the list would not compile. The first is a number held in a pointer, so
    // it must not be printed or read as text.
    for (LPCSTR name : {static_cast<LPCSTR>(MAKEINTRESOURCEA(3)), static_cast<LPCSTR>("Beep")}) {
        HRSRC found = FindResourceA(module, name, "WAVE");
        ASSERT_NE(found, nullptr);
        // Has to hold before the memcmp below, which reads file.size() bytes from the resource and
        // would run past the end of a shorter one.
        ASSERT_EQ(SizeofResource(module, found), file.size());
        const void* bytes = LockResource(LoadResource(module, found));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::memcmp(bytes, file.data(), file.size()), 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % 4, 0u) << "aligned for the sound code";
    }
}

TEST(LoadString, copies_strings_from_their_blocks_and_truncates_to_the_buffer) {
    char buffer[64];
    // The result counts characters without the closing null. Strings are stored in blocks of 16
    // ids, so ids 1, 2 and 3 share the first block (0 to 15), 17 is in the second (16 to 31) and
    // 40 would be in the third (32 to 47).
    EXPECT_EQ(LoadStringA(nullptr, 1, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "Start Up");
    EXPECT_EQ(LoadStringA(nullptr, 2, buffer, sizeof buffer), 22);
    EXPECT_STREQ(buffer, "Could not start timer.");
    EXPECT_EQ(LoadStringA(nullptr, 17, buffer, sizeof buffer), 25);
    EXPECT_STREQ(buffer, "A \"quoted\" word\tand a tab");
    // A buffer of 6 leaves room for 5 characters and the null, so the string of 22 is cut to
    // "Could" and the result is the number copied, not the full length.
    EXPECT_EQ(LoadStringA(nullptr, 2, buffer, 6), 5);
    EXPECT_STREQ(buffer, "Could");
    // The buffer goes in with text in it, so the empty string found afterwards must have been
    // written by the call.
    buffer[0] = 'x';
    EXPECT_EQ(LoadStringA(nullptr, 3, buffer, sizeof buffer), 0) << "an empty slot of a block";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadStringA(nullptr, 40, buffer, sizeof buffer), 0) << "a block that does not exist";
}

TEST(LoadBitmap, reads_every_depth_into_a_screen_format_bitmap) {
    struct Case {
        LPCSTR name;
        std::vector<std::vector<COLORREF>> expected;
    } cases[] = {
        {"Checker", {{kRed, kGreen, kBlue}, {kBlue, kBlack, kRed}}},
        {MAKEINTRESOURCEA(200), {{kWhite, kBlack, kWhite, kBlack}, {kBlack, kWhite, kWhite, kBlack}}},
        {"Nibbles", {{kRed, kGreen, kBlue}}},
        {"TrueColour", {{kRed, kGreen}, {kBlue, kWhite}}},
    };
    // Comparing nested vectors checks the size as well as the colours: "Checker" has to be 3 wide
    // and 2 high, with its top row first.
    for (const Case& c : cases) {
        HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), c.name);
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        GetObjectA(bitmap, sizeof info, &info);
        // The loaded bitmap has 32 bits per pixel whatever depth the resource was stored in.
        EXPECT_EQ(info.bmBitsPixel, 32);
        EXPECT_EQ(Pixels(bitmap), c.expected);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST(LoadBitmap, refuses_damaged_and_absent_bitmaps) {
    for (LPCSTR name : {"Short", "BadDepth", "Huge", "Missing"})
        EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), name), nullptr) << name;
    // "Pointer" does exist, as the cursor tests show, so it is the type that makes this lookup
    // fail and not the name.
    EXPECT_EQ(LoadBitmapA(nullptr, "Pointer"), nullptr) << "a cursor is not a bitmap";
}

TEST(LoadCursor, gives_the_system_cursors_and_resource_cursors_with_their_hot_spot) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW), wait = LoadCursorA(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_NE(arrow, wait);
    // System cursors are shared: loading one again gives the same handle, which lets callers
    // compare cursors by handle.
    EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));

    HCURSOR pointer = LoadCursorA(GetModuleHandleA(nullptr), "Pointer");
    ASSERT_NE(pointer, nullptr);
    // Held by reference, so the checks on the image all come before DestroyCursor.
    const host::CursorImage& image = resources::find_icon(pointer)->image;
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.hot_x, 5);
    EXPECT_EQ(image.hot_y, 7);
    EXPECT_EQ(image.argb[0], 0xFF000000u) << "border: opaque black";
    // The pixels are one flat array with 32 to a row, so row 3, column 3 is entry 99. Alpha is the
    // top byte, which the shift by 24 on the next line isolates.
    EXPECT_EQ(image.argb[3 * 32 + 3], 0xFFFFFFFFu) << "inside: opaque white";
    EXPECT_EQ(image.argb[10 * 32 + 10] >> 24, 0u) << "outside the square: transparent";
    EXPECT_EQ(LoadCursorA(nullptr, "Missing"), nullptr);
    EXPECT_TRUE(DestroyCursor(pointer));
    EXPECT_FALSE(DestroyCursor(pointer)) << "destroyed once";
}

TEST(SetCursor, shows_the_cursor_through_the_host_and_returns_the_previous_one) {
    headless::reset();
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW), wait = LoadCursorA(nullptr, IDC_WAIT);
    // With a null module the program's own resources are found too; the hot spot checked below is
    // that of the fixture cursor.
    HCURSOR pointer = LoadCursorA(nullptr, "Pointer");
    // The result is not checked here, because the previous cursor depends on what ran before.
    SetCursor(arrow);
    EXPECT_EQ(headless::shown_cursor(), headless::ShownCursor::Arrow);
    EXPECT_EQ(SetCursor(wait), arrow);
    EXPECT_EQ(headless::shown_cursor(), headless::ShownCursor::Wait);
    EXPECT_EQ(SetCursor(pointer), wait);
    EXPECT_EQ(GetCursor(), pointer);
    ASSERT_EQ(headless::shown_cursor(), headless::ShownCursor::Image);
    EXPECT_EQ(headless::shown_cursor_image().hot_x, 5);
    EXPECT_EQ(headless::shown_cursor_image().hot_y, 7);
    // ShowCursor moves a counter and returns its new value; the cursor shows while it is 0 or
    // more. From 0, FALSE gives -1 and hides it, and TRUE brings it back to 0. The calls must
    // balance, or the cursor stays hidden.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(headless::shown_cursor(), headless::ShownCursor::Hidden);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(headless::shown_cursor(), headless::ShownCursor::Image);
    // A null cursor hides the pointer without touching the ShowCursor counter.
    EXPECT_EQ(SetCursor(nullptr), pointer);
    EXPECT_EQ(headless::shown_cursor(), headless::ShownCursor::Hidden);
    SetCursor(wait);
    headless::reset();  // the host forgets; setting the same cursor again shows it again
    SetCursor(wait);
    EXPECT_EQ(headless::shown_cursor(), headless::ShownCursor::Wait);
    SetCursor(arrow);
}

TEST(DrawIcon, draws_an_icon_with_its_transparent_parts_left_out) {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), "HalfIcon");
    ASSERT_NE(icon, nullptr);
    MemoryDc dest(20, 16, kGreen);
    // A width and height of 0 without DI_DEFAULTSIZE mean the icon's own size. Its 16 columns land
    // on x 2 to 17: the transparent left half on 2 to 9, where the green ground stays, and the red
    // half on 10 to 17.
    EXPECT_TRUE(DrawIconEx(dest.dc(), 2, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(dest.At(2, 0), kGreen);
    EXPECT_EQ(dest.At(9, 15), kGreen);
    EXPECT_EQ(dest.At(10, 0), kRed);
    EXPECT_EQ(dest.At(17, 15), kRed);
    EXPECT_EQ(dest.At(18, 5), kGreen) << "past the icon";

    MemoryDc doubled(32, 32, kGreen);
    // Drawn at twice its size, the icon has its edge between clear and red at column 8 * 2 = 16.
    DrawIconEx(doubled.dc(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(doubled.At(15, 20), kGreen);
    EXPECT_EQ(doubled.At(16, 20), kRed);
    EXPECT_EQ(LoadIconA(nullptr, "Missing"), nullptr);
}

TEST(DrawIcon, the_system_icons_are_opaque_in_the_middle_and_clear_in_the_corners) {
    for (LPCSTR id : {IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK, IDI_APPLICATION}) {
        HICON icon = LoadIconA(nullptr, id);
        ASSERT_NE(icon, nullptr);
        const host::CursorImage& image = resources::find_icon(icon)->image;
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.argb[16 * 32 + 16] >> 24, 255u);
        EXPECT_EQ(image.argb[0] >> 24, 0u);
        EXPECT_TRUE(DestroyIcon(icon)) << "shared system icons stay valid";
        EXPECT_EQ(LoadIconA(nullptr, id), icon);
    }
}

TEST(LoadCursor, an_image_cut_short_anywhere_is_refused_without_reading_past_its_end) {
    std::vector<unsigned char> file = FixtureFile("pointer.cur");
    // Guards the iterator arithmetic below, since begin() + 22 is invalid for a shorter file.
    ASSERT_GT(file.size(), 22u);
    std::vector<unsigned char> image(file.begin() + 22, file.end());  // the directory takes 22 bytes
    host::CursorImage decoded;
    for (size_t size = 0; size < image.size(); ++size) {
        // Each prefix is copied into a buffer of exactly its own size, so reading too far leaves
        // the allocation, where a memory checker can notice it. Passing a smaller length with the
        // whole image would hide such a read. The first round has size 0, for which data() may be
        // null.
        std::vector<unsigned char> cut(image.begin(), image.begin() + size);
        EXPECT_FALSE(resources::decode_icon_image(cut.data(), cut.size(), decoded)) << size << " bytes";
    }
    // The whole image must decode, which shows that the refusals above come from the cut and not
    // from a bad fixture.
    EXPECT_TRUE(resources::decode_icon_image(image.data(), image.size(), decoded));
    EXPECT_EQ(decoded.width, 32);
}
