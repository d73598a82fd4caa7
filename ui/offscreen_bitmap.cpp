// An off-screen surface for composing a whole screen before one copy to the window.
#include "ui/offscreen_bitmap.h"

OffscreenBitmap::OffscreenBitmap(HDC reference, int width, int height)
    : dc(CreateCompatibleDC(reference)),
      bitmap(CreateCompatibleBitmap(reference, width, height)),
      width(width),
      height(height)
{
    SelectObject(dc, bitmap);
}

OffscreenBitmap::~OffscreenBitmap()
{
    DeleteDC(dc);
    DeleteObject(bitmap);
}

BOOL OffscreenBitmap::BlitTo(HDC target, int x, int y) const
{
    return BitBlt(target, x, y, width, height, dc, 0, 0, SRCCOPY);
}
