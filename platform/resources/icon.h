// Icons and cursors inside the layer: decoded ARGB images behind HICON / HCURSOR, or one
// of the system cursors.
#pragma once

#include "host/host.h"
#include "win32.h"

namespace resources {

struct Icon {
    host::CursorImage image;  // the hot spot matters for cursors only
    bool system = false;      // a shared system cursor or icon: never destroyed
    host::SystemCursor system_cursor = host::SystemCursor::Arrow;
    bool is_cursor = false;
};

Icon* find_icon(HICON handle);

// Decodes one icon/cursor image (a DIB with its AND mask below, doubled height; 1, 4, 8,
// 24 or 32 bits). False for damaged or short data.
bool decode_icon_image(const unsigned char* data, size_t size, host::CursorImage& image);

}  // namespace resources
