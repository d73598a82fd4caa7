// Fonts as FreeType faces at a pixel size, found through fontconfig, with their
// metrics and a cache of rendered (anti-aliased) glyphs for the 8-bit characters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/object.h"

namespace gdi {

struct Glyph {
    int width = 0, rows = 0;  // coverage bitmap size
    int left = 0, top = 0;    // bitmap offset from the pen position on the baseline (top: up)
    int advance = 0;          // whole pixels
    std::vector<uint8_t> coverage;  // width * rows, 0-255
};

class FontFace {
public:
    virtual ~FontFace() = default;
    int ascent = 0, descent = 0, em = 0, line_gap = 0;
    int average_width = 0, max_width = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    std::string family;  // of the face actually used, such as "Liberation Sans"
    int height() const { return ascent + descent; }
    virtual const Glyph& glyph(unsigned char c) = 0;
    int width_of(const char* text, int count);
};

// The face of a font handle; a null or stale handle gives the system font. Never null:
// when no font file can be opened at all, the face has empty glyphs of a fixed advance.
FontFace& face_of(HGDIOBJ font);

}  // namespace gdi
