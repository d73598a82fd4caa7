// Readers for the generated resource files, shared by the resource tests:
// whole files, little-endian fields, Windows bitmaps decoded to RGB, and the
// entries of the resource script. Paths are relative to the repository root.
#pragma once

#include <compare>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace resource_files {

using Bytes = std::vector<unsigned char>;

inline std::string SourcePath(const std::string& relative)
{
    return std::string(MELLOWTINT_SOURCE_DIR) + "/" + relative;
}

inline Bytes ReadFile(const std::string& relative)
{
    std::ifstream in(SourcePath(relative), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint32_t U16(const Bytes& b, size_t at) { return b.at(at) | b.at(at + 1) << 8; }
inline uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
inline int32_t S32(const Bytes& b, size_t at) { return static_cast<int32_t>(U32(b, at)); }

struct Rgb {
    unsigned char r, g, b;
    auto operator<=>(const Rgb&) const = default;
};

// A decoded bitmap, top row first. Empty when the file is not a bitmap this
// program's resources may use (BM, 40-byte info header, BI_RGB, 8 or 24 bits).
struct Bitmap {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
};

inline Bitmap DecodeBitmap(const Bytes& file)
{
    Bitmap bmp;
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || U32(file, 14) != 40 ||
        U16(file, 26) != 1 || U32(file, 30) != 0)
        return bmp;
    const int width = S32(file, 18), height = S32(file, 22), bits = U16(file, 28);
    if (width <= 0 || height <= 0 || (bits != 8 && bits != 24))
        return bmp;
    const size_t rowBytes = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
    const size_t offset = U32(file, 10);
    if (offset + rowBytes * height > file.size())
        return bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = bits;
    bmp.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            size_t at = row + (bits == 24 ? 3 * x : 0);
            if (bits == 8)
                at = 54 + 4 * file[row + x];
            bmp.pixels[static_cast<size_t>(y) * width + x] = Rgb{file[at + 2], file[at + 1], file[at]};
        }
    }
    return bmp;
}

// One line of the resource script: "<id> <TYPE> "<file>"".
struct ScriptEntry {
    std::string type;
    std::string file;
};

// Entries by id (names as written, numbers as decimal text), and the string table.
struct ResourceScript {
    std::map<std::string, ScriptEntry> entries;
    std::map<int, std::string> strings;
    std::vector<std::string> unknownLines;
};

inline ResourceScript ReadResourceScript()
{
    ResourceScript script;
    std::ifstream in(SourcePath("resources/mellowtint.rc"));
    std::string line;
    bool inStrings = false;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0)
            continue;
        line = line.substr(first);
        if (line == "STRINGTABLE" || line == "BEGIN") {
            inStrings = true;
            continue;
        }
        if (line == "END") {
            inStrings = false;
            continue;
        }
        const auto quote = line.find('"');
        const auto last = line.rfind('"');
        if (quote == std::string::npos || last == quote) {
            script.unknownLines.push_back(line);
            continue;
        }
        const std::string head = line.substr(0, quote);
        const std::string text = line.substr(quote + 1, last - quote - 1);
        if (inStrings) {
            script.strings[std::stoi(head)] = text;
            continue;
        }
        const auto space = head.find(' ');
        const auto typeEnd = head.find_last_not_of(' ');
        if (space == std::string::npos) {
            script.unknownLines.push_back(line);
            continue;
        }
        const std::string id = head.substr(0, space);
        const std::string type = head.substr(space + 1, typeEnd - space);
        script.entries[id] = ScriptEntry{type, "resources/" + text};
    }
    return script;
}

}  // namespace resource_files
