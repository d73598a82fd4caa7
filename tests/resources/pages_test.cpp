// The six supplied pages: 1-bit page files of 660 x 460 with the "CO"
// signature, and line art whose regions are closed: a 4-connected fill from
// any seed region (tests/resources/page_regions.txt) never reaches another.
// Each page is its own picture, with no element shared with another page.
#include <gtest/gtest.h>

#include <algorithm>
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

// Labels of the connected parts of the set pixels (0 where unset) and their
// sizes; 4-connected as the fill spreads, or 8-connected for outline pieces.
struct Regions {
    std::vector<int> label;
    std::vector<int> size{0};
};

Regions FindParts(const std::vector<bool>& set, bool diagonal)
{
    Regions r;
    r.label.assign(set.size(), 0);
    for (int start = 0; start < kWidth * kHeight; ++start) {
        if (!set[start] || r.label[start])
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
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy, n = ny * kWidth + nx;
                    if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0) || nx < 0 ||
                        nx >= kWidth || ny < 0 || ny >= kHeight || !set[n] || r.label[n])
                        continue;
                    r.label[n] = id;
                    queue.push_back(n);
                }
        }
    }
    return r;
}

Regions FindRegions(const std::vector<bool>& blank)
{
    return FindParts(blank, false);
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
    }
}

TEST(Pages, every_page_has_40_to_120_regions_with_big_areas_and_small_details)
{
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        const Regions regions = FindRegions(DecodePage(ReadFile(std::string("data/") + page)));
        ASSERT_EQ(regions.label.size(), static_cast<size_t>(kWidth * kHeight));
        const size_t count = regions.size.size() - 1;
        EXPECT_GE(count, 40u);
        EXPECT_LE(count, 120u);
        int big = 0, small = 0;
        for (size_t id = 1; id < regions.size.size(); ++id) {
            big += regions.size[id] >= 5000;
            small += regions.size[id] < 1000;
        }
        EXPECT_GE(big, 3) << "big areas for the youngest";
        EXPECT_GE(small, 20) << "small details for older children";
    }
}

TEST(Pages, no_two_pages_share_a_drawn_element)
{
    // An element stamped on two pages (the same sun, cloud or flower) leaves
    // the same shape of region or of outline on both. Every region and every
    // separate piece of outline of 60 pixels or more that lies clear of the
    // page edge is keyed by its exact shape; no shape may occur on two pages.
    std::map<std::string, std::string> firstSeen;  // shape -> "page (x, y)"
    for (const char* page : kPages) {
        const std::vector<bool> blank = DecodePage(ReadFile(std::string("data/") + page));
        ASSERT_EQ(blank.size(), static_cast<size_t>(kWidth * kHeight)) << page;
        std::vector<bool> line(blank.size());
        for (size_t i = 0; i < blank.size(); ++i)
            line[i] = !blank[i];
        for (const bool outline : {false, true}) {
            const Regions parts = FindParts(outline ? line : blank, outline);
            std::vector<std::vector<int>> pixels(parts.size.size());
            for (int p = 0; p < kWidth * kHeight; ++p)
                if (parts.label[p])
                    pixels[parts.label[p]].push_back(p);
            for (size_t id = 1; id < pixels.size(); ++id) {
                if (pixels[id].size() < 60)
                    continue;
                int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
                for (int p : pixels[id]) {
                    x0 = std::min(x0, p % kWidth), x1 = std::max(x1, p % kWidth);
                    y0 = std::min(y0, p / kWidth), y1 = std::max(y1, p / kWidth);
                }
                if (x0 == 0 || y0 == 0 || x1 == kWidth - 1 || y1 == kHeight - 1)
                    continue;
                const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                std::string shape = (outline ? "outline " : "region ") + std::to_string(w) + "x" +
                                    std::to_string(h) + ":";
                std::string mask(static_cast<size_t>(w * h), '.');
                for (int p : pixels[id])
                    mask[(p / kWidth - y0) * w + p % kWidth - x0] = '#';
                shape += mask;
                const std::string where = std::string(page) + " (" + std::to_string(x0) + ", " +
                                          std::to_string(y0) + ")";
                const auto [it, fresh] = firstSeen.emplace(shape, where);
                const std::string firstPage = it->second.substr(0, it->second.find(' '));
                EXPECT_TRUE(fresh || firstPage == page)
                    << "the " << shape.substr(0, shape.find(':')) << " at " << where
                    << " repeats the one at " << it->second;
            }
        }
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
