// The six supplied pages: 1-bit page files of 660 x 460 with the "CO"
// signature, and line art whose regions are closed: a 4-connected fill from
// any seed region (tests/resources/page_regions.txt) never reaches another.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/resources/resource_files.h"

namespace {

using namespace resource_files;

constexpr int kWidth = 660;
constexpr int kHeight = 460;
constexpr int kRowBytes = 84;
const char* const kPages[] = {"bones.col", "duck.col", "parrots.col", "pig.col", "spider.col",
                              "buy_me.col"};

// Blank (set bit) per pixel, top row first; empty when the file is too short.
std::vector<bool> DecodePage(const Bytes& file)
{
    std::vector<bool> blank;
    if (file.size() < 14 + 40)
        return blank;
    const size_t offset = U32(file, 10);
    if (offset + static_cast<size_t>(kRowBytes) * kHeight > file.size())
        return blank;
    blank.resize(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const size_t row = offset + static_cast<size_t>(kRowBytes) * (kHeight - 1 - y);
        for (int x = 0; x < kWidth; ++x)
            blank[y * kWidth + x] = (file[row + x / 8] >> (7 - x % 8)) & 1;
    }
    return blank;
}

// Labels of the 4-connected blank regions (0 for line pixels) and their sizes.
struct Regions {
    std::vector<int> label;
    std::vector<int> size{0};
};

Regions FindRegions(const std::vector<bool>& blank)
{
    Regions r;
    r.label.assign(blank.size(), 0);
    for (int start = 0; start < kWidth * kHeight; ++start) {
        if (!blank[start] || r.label[start])
            continue;
        const int id = static_cast<int>(r.size.size());
        r.size.push_back(0);
        std::deque<int> queue{start};
        r.label[start] = id;
        while (!queue.empty()) {
            const int p = queue.front();
            queue.pop_front();
            ++r.size[id];
            const int x = p % kWidth, y = p / kWidth;
            const int next[4][3] = {{x, y - 1, p - kWidth}, {x, y + 1, p + kWidth},
                                    {x - 1, y, p - 1}, {x + 1, y, p + 1}};
            for (const auto& n : next)
                if (n[0] >= 0 && n[0] < kWidth && n[1] >= 0 && n[1] < kHeight && blank[n[2]] &&
                    !r.label[n[2]]) {
                    r.label[n[2]] = id;
                    queue.push_back(n[2]);
                }
        }
    }
    return r;
}

struct Seed {
    int x;
    int y;
    std::string name;
};

std::map<std::string, std::vector<Seed>> ReadSeeds()
{
    std::map<std::string, std::vector<Seed>> seeds;
    std::ifstream in(SourcePath("tests/resources/page_regions.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string page;
        Seed seed;
        fields >> page >> seed.x >> seed.y;
        std::getline(fields >> std::ws, seed.name);
        seeds[page].push_back(seed);
    }
    return seeds;
}

TEST(Pages, every_page_is_a_one_bit_co_file_of_660_by_460_with_84_byte_rows)
{
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        const Bytes file = ReadFile(std::string("data/") + page);
        ASSERT_GE(file.size(), 62u);
        EXPECT_EQ(file[0], 'C');
        EXPECT_EQ(file[1], 'O');
        EXPECT_EQ(U32(file, 2), file.size());
        EXPECT_EQ(U16(file, 6), 0u) << "a supplied page is not marked cleared";
        EXPECT_EQ(U32(file, 14), 40u);
        EXPECT_EQ(S32(file, 18), kWidth);
        EXPECT_EQ(S32(file, 22), kHeight);
        EXPECT_EQ(U16(file, 26), 1u);
        EXPECT_EQ(U16(file, 28), 1u);
        EXPECT_EQ(U32(file, 30), 0u);
        EXPECT_EQ(U32(file, 10) + static_cast<size_t>(kRowBytes) * kHeight, file.size());
    }
}

TEST(Pages, the_padding_bits_after_the_660th_pixel_of_every_row_are_unused)
{
    // Only the first 660 of the 672 bits of a row are pixels; the rest is padding
    // that a loader drops, so it carries no picture (all written as line, 0).
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        const Bytes file = ReadFile(std::string("data/") + page);
        const size_t offset = U32(file, 10);
        ASSERT_GE(file.size(), offset + static_cast<size_t>(kRowBytes) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            const size_t row = offset + static_cast<size_t>(kRowBytes) * y;
            EXPECT_EQ(file[row + 82] & 0x0F, 0) << "row " << y;
            EXPECT_EQ(file[row + 83], 0) << "row " << y;
        }
    }
}

TEST(Pages, a_fill_from_any_listed_region_never_reaches_another_listed_region)
{
    const auto seeds = ReadSeeds();
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        const auto list = seeds.find(page);
        ASSERT_NE(list, seeds.end());
        ASSERT_GE(list->second.size(), 20u) << "every page lists its regions";
        const Regions regions = FindRegions(DecodePage(ReadFile(std::string("data/") + page)));
        ASSERT_EQ(regions.label.size(), static_cast<size_t>(kWidth * kHeight));
        std::map<int, std::string> owner;
        for (const Seed& seed : list->second) {
            const int label = regions.label[seed.y * kWidth + seed.x];
            EXPECT_NE(label, 0) << seed.name << " lies on a line";
            const auto [it, fresh] = owner.emplace(label, seed.name);
            EXPECT_TRUE(fresh || label == 0) << seed.name << " leaks into " << it->second;
        }
    }
}

TEST(Pages, every_region_is_big_enough_to_colour_and_the_lines_leave_most_of_the_page_blank)
{
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        const std::vector<bool> blank = DecodePage(ReadFile(std::string("data/") + page));
        ASSERT_EQ(blank.size(), static_cast<size_t>(kWidth * kHeight));
        const Regions regions = FindRegions(blank);
        for (size_t id = 1; id < regions.size.size(); ++id)
            EXPECT_GE(regions.size[id], 40) << "region " << id << " is a speck";
        int lines = 0;
        for (bool b : blank)
            lines += !b;
        EXPECT_GT(lines, kWidth * kHeight / 40) << "the page has real line art";
        EXPECT_LT(lines, kWidth * kHeight / 4) << "lines do not swamp the page";
        EXPECT_GE(regions.size.size() - 1, 25u) << "a few big areas and some details";
    }
}

TEST(Pages, outlines_are_bold_with_no_line_thinner_than_two_pixels)
{
    // A line pixel with blank on both sides (left and right, or above and below)
    // while the line goes on through it in the other direction is part of a
    // one-pixel hairline. The rounded tip of a stroke does not count.
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        const std::vector<bool> blank = DecodePage(ReadFile(std::string("data/") + page));
        ASSERT_EQ(blank.size(), static_cast<size_t>(kWidth * kHeight));
        int hairline = 0;
        for (int y = 1; y < kHeight - 1; ++y)
            for (int x = 1; x < kWidth - 1; ++x) {
                const int p = y * kWidth + x;
                if (blank[p])
                    continue;
                const bool left = blank[p - 1], right = blank[p + 1];
                const bool up = blank[p - kWidth], down = blank[p + kWidth];
                hairline += (left && right && !up && !down) || (up && down && !left && !right);
            }
        EXPECT_EQ(hairline, 0);
    }
}

}  // namespace
