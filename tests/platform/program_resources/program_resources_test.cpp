// The program's own resource script, compiled by the resource compiler and read back
// through the resource calls: every picture with its size, the texts, the icon, the
// cursor with its hot spot and the 38 sounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/icon.h"
#include "win32.h"

namespace {

// The resources are looked up in the running module by name or number and compared with expected
// sizes, texts and leading bytes. Bitmaps go through this helper, which loads one, measures it and
// deletes it again, so the long loops over ids do not pile up handles. A failed ASSERT here leaves
// only the helper, and the caller's loop goes on to the next picture, so the label has to say
// which one failed.
void ExpectBitmap(LPCSTR name, int width, int height, const std::string& label) {
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), name);
    ASSERT_NE(bitmap, nullptr) << label;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, width) << label;
    EXPECT_EQ(info.bmHeight, height) << label;
    EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace

TEST(ProgramResources, every_named_picture_loads_with_its_size) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {
        {"TopBottomBorder", 800, 140}, {"LeftRightBorder", 140, 460}, {"Titles", 140, 510},
        {"DotPattern", 8, 8},          {"DotPatternShadow", 8, 8},    {"IntroBackGrd", 360, 360},
        {"IntroScr", 332, 212},        {"CopyRight", 320, 55},        {"OKButtonUp", 96, 46},
        {"OKButtonDown", 96, 46},      {"QuitBtn", 96, 45},           {"PrintBtnDn", 79, 45},
    };
    for (const Case& c : cases) ExpectBitmap(c.name, c.width, c.height, c.name);
}

TEST(ProgramResources, every_group_and_shade_picture_loads_with_its_two_faces) {
    for (int id = 91; id <= 98; ++id) ExpectBitmap(MAKEINTRESOURCEA(id), 46, 90, std::to_string(id));
    // The range covers 224 pictures; ids 99 and 100 lie between the two groups and are not
    // checked.
    for (int id = 101; id <= 324; ++id) ExpectBitmap(MAKEINTRESOURCEA(id), 46, 90, std::to_string(id));
}

TEST(ProgramResources, the_string_table_holds_the_message_texts) {
    struct Case {
        UINT id;
        const char* text;
    } cases[] = {
        {1, "Start Up"},
        {2, "Could not start timer."},
        {5, "Mellowtint"},
        {7, "This is not a Mellowtint page."},
        {8, "The file %s is missing."},
        {9, "All of the Mellowtint pages are missing or damaged. The program is unusable."},
    };
    for (const Case& c : cases) {
        char buffer[512];
        // LoadStringA returns the length without the terminator, so "Start Up" gives 8. Text 8
        // comes back with its %s unfilled, 23 characters long.
        EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), c.id, buffer, sizeof buffer), int(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(ProgramResources, the_edit_cursor_paints_from_its_top_left_pixel_and_the_icon_is_32_pixels) {
    HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), "EditCursor");
    ASSERT_NE(cursor, nullptr);
    // Cursors and icons are both looked up through find_icon, which gives access to the decoded
    // pixels and hot spot.
    const host::CursorImage& image = resources::find_icon(cursor)->image;
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.hot_x, 0);
    EXPECT_EQ(image.hot_y, 0);
    // The top byte of an ARGB pixel is its alpha, so 255 means opaque. Element 0 is the top left
    // pixel, the same point as the hot spot at 0, 0.
    EXPECT_EQ(image.argb[0] >> 24, 255u) << "the hot spot pixel is drawn";
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MellowtintIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(resources::find_icon(icon)->image.width, 32);
}

TEST(ProgramResources, the_38_sounds_are_wave_files) {
    HMODULE module = GetModuleHandleA(nullptr);
    for (int id = 1; id <= 38; ++id) {
        // The sounds are stored under a resource type named "WAVE" and numbered from 1, apart from
        // the bitmaps, which have their own type.
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "WAVE");
        ASSERT_NE(found, nullptr) << id;
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        // The size is checked before the contents, so the comparisons, which reach up to byte 12,
        // stay within the resource.
        ASSERT_GT(SizeofResource(module, found), 44u) << id;
        EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0) << id;
        // In a RIFF file the form name follows the four-byte tag and a four-byte length, hence
        // offset 8.
        EXPECT_EQ(std::memcmp(bytes + 8, "WAVE", 4), 0) << id;
    }
    // With ids 1 to 38 all found, the absence of 39 shows that the numbering ends there.
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(39), "WAVE"), nullptr);
}
