// An off-screen drawing surface: a memory DC with a bitmap in the screen's format.
// Used as a local object of a paint routine; the destructor frees the DC, then the bitmap.
#pragma once

#include "win32.h"

class OffscreenBitmap {
public:
    // The bitmap is compatible with `reference` (not with the memory DC); not cleared.
    OffscreenBitmap(HDC reference, int width, int height);
    virtual ~OffscreenBitmap();
    OffscreenBitmap(const OffscreenBitmap&) = delete;
    OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;

    HDC Dc() const { return dc; }
    // Copies the whole surface to (x, y) of the target (SRCCOPY).
    BOOL BlitTo(HDC target, int x, int y) const;

private:
    HDC dc;
    HBITMAP bitmap;
    int width;
    int height;
};
