// The page file reader of the scenario tests.
#include "page_reader.h"

#include "tests/resources/resource_files.h"

using resource_files::U16;
using resource_files::U32;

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
    const size_t stride = mono ? (static_cast<size_t>(page.width) + 31) / 32 * 4 : static_cast<size_t>(page.width);
    page.indices.resize(static_cast<size_t>(page.width) * page.height);
    for (int y = 0; y < page.height; ++y) {
        const size_t row = offset + stride * static_cast<size_t>(page.height - 1 - y);
        for (int x = 0; x < page.width; ++x) {
            uint8_t value = mono ? ((bytes.at(row + x / 8) >> (7 - x % 8)) & 1 ? 225 : 0) : bytes.at(row + x);
            page.indices[static_cast<size_t>(y) * page.width + x] = value;
        }
    }
    if (!mono)
        for (int i = 0; i < 256; ++i)
            page.colours.push_back(U32(bytes, 54 + 4 * i) & 0xFFFFFFu);
    return page;
}
