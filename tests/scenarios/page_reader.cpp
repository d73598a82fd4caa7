// The page file reader of the scenario tests.
#include "page_reader.h"

#include "tests/resources/resource_files.h"

using resource_files::U16;
using resource_files::U32;

// Loads the whole file and decodes it from memory. The size test makes the header and colour table
// reads safe to index: 54 + 4 * 256 = 1078. A failed check returns the default PageFile, whose
// width of 0 tells the caller.
PageFile ReadPageFile(const std::string& path)
{
    PageFile page;
    std::ifstream in(path, std::ios::binary);
    resource_files::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 1078 || bytes[0] != 'C' || bytes[1] != 'O')
        return page;
    page.bytesOnDisk = bytes.size();
    page.fileSize = U32(bytes, 2);
    page.cleared = static_cast<uint16_t>(U16(bytes, 6));
    page.width = static_cast<int>(U32(bytes, 18));
    page.height = static_cast<int>(U32(bytes, 22));
    page.bitsPerPixel = static_cast<int>(U16(bytes, 28));
    const bool mono = page.bitsPerPixel == 1;
    const size_t offset = U32(bytes, 10);
    // A 1-bit row is padded to a multiple of four bytes: 660 pixels give 691 / 32 = 21 words, or
    // 84 bytes. An 8-bit row is taken as exactly width bytes, which suits widths divisible by
    // four, such as 660.
    const size_t stride = mono ? (static_cast<size_t>(page.width) + 31) / 32 * 4 : static_cast<size_t>(page.width);
    page.indices.resize(static_cast<size_t>(page.width) * page.height);
    for (int y = 0; y < page.height; ++y) {
        // The file stores the bottom row first. In a page 460 high, y = 0 reads stored row 459.
        const size_t row = offset + stride * static_cast<size_t>(page.height - 1 - y);
        for (int x = 0; x < page.width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
            uint8_t value = mono ? ((bytes.at(row + x / 8) >> (7 - x % 8)) & 1 ? 225 : 0) : bytes.at(row + x);
            page.indices[static_cast<size_t>(y) * page.width + x] = value;
        }
    }
    if (!mono)
        for (int i = 0; i < 256; ++i)
            page.colours.push_back(U32(bytes, 54 + 4 * i) & 0xFFFFFFu);
    return page;
}

// Flood fill with its own stack instead of recursion, so a large region cannot exhaust the call
// stack. The starting point must lie inside the page, as IndexAt does no range check.
PageRegion RegionAt(const PageFile& page, int x, int y)
{
    PageRegion region{x, y, {}};
    const uint8_t index = page.IndexAt(x, y);
    std::vector<bool> seen(page.indices.size());
    std::vector<int> pending{y * page.width + x};
    seen[pending.back()] = true;
    while (!pending.empty()) {
        int point = pending.back();
        pending.pop_back();
        region.points.push_back(point);
        int px = point % page.width, py = point / page.width;
        const int neighbours[4][2] = {{px, py - 1}, {px, py + 1}, {px - 1, py}, {px + 1, py}};
        for (const auto& n : neighbours) {
            // Must come before the index is formed: x = -1 would otherwise become the last pixel
            // of the row above.
            if (n[0] < 0 || n[1] < 0 || n[0] >= page.width || n[1] >= page.height)
                continue;
            int next = n[1] * page.width + n[0];
            if (!seen[next] && page.indices[next] == index) {
                // Marked when pushed, not when popped, so a pixel reached from two neighbours
                // enters the list once.
                seen[next] = true;
                pending.push_back(next);
            }
        }
    }
    return region;
}

std::vector<PageRegion> BlankRegions(const PageFile& page, size_t minSize, size_t maxSize, size_t count)
{
    std::vector<PageRegion> found;
    std::vector<bool> covered(page.indices.size());
    for (int y = 0; y < page.height && found.size() < count; ++y)
        for (int x = 0; x < page.width && found.size() < count; ++x) {
            if (covered[y * page.width + x] || page.IndexAt(x, y) != 225)
                continue;
            // Regions of the wrong size are marked as covered too, so their other pixels do not
            // start the same fill again. The result may hold fewer than count regions.
            PageRegion region = RegionAt(page, x, y);
            for (int point : region.points)
                covered[point] = true;
            if (region.points.size() >= minSize && region.points.size() <= maxSize)
                found.push_back(std::move(region));
        }
    return found;
}
