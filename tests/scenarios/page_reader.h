// Reads a page file ("CO" bitmap of 1 or 8 bits) for the scenario tests: the palette
// indices of its pixels, top row first (a 1-bit page as the program sees it: 225 for a
// set bit, 0 for a clear one), its colour table and the fields the program writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PageFile {
    int width = 0;  // 0 when the file is missing or not a page
    int height = 0;
    int bitsPerPixel = 0;
    uint16_t cleared = 0;  // the reserved word at offset 6
    uint32_t fileSize = 0;
    size_t bytesOnDisk = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> colours;  // 256 entries 0x00RRGGBB, 8-bit pages only

    uint8_t IndexAt(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

PageFile ReadPageFile(const std::string& path);

// A region of a page: its first point in reading order and all its points (y * width + x),
// 4-connected pixels of one index.
struct PageRegion {
    int x = 0;
    int y = 0;
    std::vector<int> points;
};
PageRegion RegionAt(const PageFile& page, int x, int y);
// The first `count` blank regions in reading order whose size lies in [minSize, maxSize].
std::vector<PageRegion> BlankRegions(const PageFile& page, size_t minSize, size_t maxSize, size_t count);
