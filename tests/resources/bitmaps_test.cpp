// The picture resources: every bitmap the program loads exists under its name
// with its fixed size and depth, is a plain bottom-up Windows bitmap, the
// colour swatches and group wheels show the program's palette colours exactly,
// and the titles are crisp pixel capitals.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "page/palette.h"
#include "tests/resources/resource_files.h"

namespace {

using namespace resource_files;

struct Picture {
    std::string id;
    int width;
    int height;
    int bits;
};

std::vector<Picture> AllPictures()
{
    std::vector<Picture> pictures = {
        {"TopBottomBorder", 800, 140, 24}, {"LeftRightBorder", 140, 460, 24},
        {"Titles", 140, 510, 8},           {"DotPattern", 8, 8, 24},
        {"DotPatternShadow", 8, 8, 24},    {"IntroBackGrd", 360, 360, 8},
        {"IntroScr", 332, 212, 24},        {"CopyRight", 320, 55, 8},
        {"AboutTextFrame", 324, 265, 8},   {"PrintOptions", 248, 133, 8},
        {"EndingScrn", 800, 600, 24},
        {"OKButtonUp", 96, 46, 24},        {"OKButtonDown", 96, 46, 24},
        {"QuitBtnUpEnd", 96, 46, 24},      {"QuitBtnDnEnd", 96, 46, 24},
        {"AboutUp", 208, 46, 24},          {"AboutDown", 208, 46, 24},
        {"PrintOptUp", 208, 46, 24},       {"PrintOptDown", 208, 46, 24},
        {"DoneBtnUp", 208, 46, 24},        {"DoneBtnDown", 208, 46, 24},
        {"QuitBtn", 96, 45, 24},           {"QuitBtnDn", 96, 45, 24},
        {"PrintBtn", 79, 45, 24},          {"PrintBtnDn", 79, 45, 24},
        {"ClearBtn", 79, 45, 24},          {"ClearBtnDn", 79, 45, 24},
        {"InfoBtn", 96, 45, 24},           {"InfoBtnDn", 96, 45, 24},
        {"UpBtn", 53, 45, 24},             {"UpBtnDn", 53, 45, 24},
        {"DownBtn", 53, 45, 24},           {"DownBtnDn", 53, 45, 24},
    };
    for (int id = 91; id <= 98; ++id)
        pictures.push_back({std::to_string(id), 46, 90, 24});
    for (int id = 101; id <= 324; ++id)
        pictures.push_back({std::to_string(id), 46, 90, 24});
    return pictures;
}

Bitmap LoadPicture(const ResourceScript& script, const std::string& id)
{
    const auto entry = script.entries.find(id);
    if (entry == script.entries.end() || entry->second.type != "BITMAP")
        return Bitmap{};
    return DecodeBitmap(ReadFile(entry->second.file));
}

Rgb PaletteColour(int index)
{
    const PAGECOLOUR& c = paletteColours[index];
    return Rgb{c.red, c.green, c.blue};
}

int CountColour(const Bitmap& bmp, int top, Rgb colour)
{
    int count = 0;
    for (int y = top; y < top + 45; ++y)
        for (int x = 0; x < 45; ++x)
            count += bmp.At(x, y) == colour;
    return count;
}

TEST(Bitmaps, every_picture_the_program_loads_has_its_name_size_and_depth)
{
    const ResourceScript script = ReadResourceScript();
    for (const Picture& p : AllPictures()) {
        SCOPED_TRACE(p.id);
        const Bitmap bmp = LoadPicture(script, p.id);
        EXPECT_EQ(bmp.width, p.width);
        EXPECT_EQ(bmp.height, p.height);
        EXPECT_EQ(bmp.bits, p.bits);
    }
}

TEST(Bitmaps, every_bitmap_file_is_uncompressed_bottom_up_with_consistent_headers)
{
    const ResourceScript script = ReadResourceScript();
    for (const auto& [id, entry] : script.entries) {
        if (entry.type != "BITMAP")
            continue;
        SCOPED_TRACE(id);
        const Bytes file = ReadFile(entry.file);
        ASSERT_GE(file.size(), 54u);
        const int width = S32(file, 18), height = S32(file, 22), bits = U16(file, 28);
        const size_t rowBytes = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
        const size_t table = bits == 8 ? 1024 : 0;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(U32(file, 2), file.size());
        EXPECT_EQ(U32(file, 10), 54 + table);
        EXPECT_EQ(U32(file, 14), 40u);
        EXPECT_GT(height, 0) << "rows must be stored bottom-up";
        EXPECT_EQ(U32(file, 30), 0u) << "BI_RGB";
        EXPECT_EQ(file.size(), 54 + table + rowBytes * height);
        if (bits == 8) {
            EXPECT_EQ(U32(file, 46), 256u);
        }
    }
}

TEST(Bitmaps, each_shade_picture_shows_its_palette_colour_as_a_big_disc_on_both_faces)
{
    // Neighbouring shades are told apart by showing as much of each as the face
    // allows: a disc of its exact colour filling most of the 45 x 45 face, a
    // little smaller on the selected face, which wears a ring round it.
    const ResourceScript script = ReadResourceScript();
    for (int index = 1; index <= 224; ++index) {
        SCOPED_TRACE(index);
        const Bitmap bmp = LoadPicture(script, std::to_string(100 + index));
        ASSERT_EQ(bmp.height, 90);
        const Rgb colour = PaletteColour(index);
        EXPECT_EQ(bmp.At(22, 22), colour) << "centre of the released face";
        EXPECT_EQ(bmp.At(22, 45 + 22), colour) << "centre of the selected face";
        EXPECT_EQ(bmp.At(22, 5), colour) << "near the top of the released face";
        EXPECT_GE(CountColour(bmp, 0, colour), 1000) << "released: a disc of half the face";
        EXPECT_GE(CountColour(bmp, 45, colour), 750) << "selected: still a big disc";
        std::vector<Rgb> up(bmp.pixels.begin(), bmp.pixels.begin() + 46 * 45);
        std::vector<Rgb> down(bmp.pixels.begin() + 46 * 45, bmp.pixels.end());
        EXPECT_NE(up, down) << "the selected face looks different";
    }
}

TEST(Bitmaps, each_group_picture_shows_a_wheel_of_its_own_shades_on_both_faces)
{
    // A group button shows which colours it holds: at least ten different
    // shades of its own group, each over a slice of 40 pixels or more.
    const ResourceScript script = ReadResourceScript();
    for (int group = 0; group < 8; ++group) {
        SCOPED_TRACE(group);
        const Bitmap bmp = LoadPicture(script, std::to_string(91 + group));
        ASSERT_EQ(bmp.height, 90);
        for (const int top : {0, 45}) {
            std::set<int> shown;
            for (int shade = 1; shade <= 28; ++shade) {
                const int index = 28 * group + shade;
                if (CountColour(bmp, top, PaletteColour(index)) >= 40)
                    shown.insert(index);
            }
            EXPECT_GE(shown.size(), 10u) << (top ? "selected face" : "released face");
        }
    }
}

TEST(Bitmaps, every_title_row_holds_lettering_that_stays_inside_its_ten_pixel_row)
{
    const ResourceScript script = ReadResourceScript();
    const Bitmap titles = LoadPicture(script, "Titles");
    ASSERT_EQ(titles.height, 510);
    const Rgb background = titles.At(0, 0);
    for (int row = 0; row < 51; ++row) {
        SCOPED_TRACE(row);
        int ink = 0;
        for (int y = 10 * row; y < 10 * row + 10; ++y)
            for (int x = 0; x < 140; ++x) {
                const bool lettering = !(titles.At(x, y) == background);
                ink += lettering;
                if (y == 10 * row || y == 10 * row + 9) {
                    EXPECT_FALSE(lettering) << "at (" << x << ", " << y << ")";
                }
            }
        EXPECT_GE(ink, 40);
    }
}

TEST(Bitmaps, titles_are_drawn_in_two_colours_so_they_stay_crisp_at_one_to_one)
{
    // Pixel capitals with no smoothing: every pixel is the plate or the ink.
    const ResourceScript script = ReadResourceScript();
    const Bitmap titles = LoadPicture(script, "Titles");
    ASSERT_EQ(titles.height, 510);
    const std::set<Rgb> colours(titles.pixels.begin(), titles.pixels.end());
    EXPECT_EQ(colours.size(), 2u);
}

TEST(Bitmaps, the_title_strip_of_the_frame_matches_the_background_of_the_titles)
{
    // The frame leaves a plain plate at (330, 561) for the 140 x 10 title; the
    // title picture's background is the same colour, so the strip sits seamlessly.
    const ResourceScript script = ReadResourceScript();
    const Bitmap frame = LoadPicture(script, "TopBottomBorder");
    const Bitmap titles = LoadPicture(script, "Titles");
    ASSERT_EQ(frame.height, 140);
    ASSERT_EQ(titles.height, 510);
    for (int x = 330; x < 470; ++x) {
        EXPECT_EQ(frame.At(x, 560 - 460), titles.At(0, 0)) << x;
        EXPECT_EQ(frame.At(x, 571 - 460), titles.At(0, 0)) << x;
    }
}

}  // namespace
