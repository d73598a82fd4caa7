// Bitmaps in the screen's format (32 bits per pixel).
// Implements: CreateCompatibleBitmap, CreateBitmap (1 and 32 bits per pixel), GetPixel, SetPixel.
#include "gdi/dc.h"
#include "gdi/object.h"

namespace gdi {

HBITMAP create_bitmap(int width, int height) {
    // The limit is 67,108,864 pixels: 8192 x 8192 just passes. The product is formed in long long,
    // so large int extents cannot overflow before the comparison.
    constexpr long long most_pixels = 64LL * 1024 * 1024;
    if (width <= 0 || height <= 0 || (long long)width * height > most_pixels) return nullptr;
    return static_cast<HBITMAP>(add_object(std::make_unique<Bitmap>(width, height)));
}

}  // namespace gdi

using namespace gdi;

// NOTE: the bitmap is always 32-bit, whatever the DC holds; the program only ever asks for
// the screen's format. Its pixels start black.
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    if (!find_dc(hdc)) return nullptr;
    return create_bitmap(cx, cy);
}

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
    if (nPlanes != 1 || (nBitCount != 1 && nBitCount != 32)) return nullptr;
    HBITMAP handle = create_bitmap(nWidth, nHeight);
    Bitmap* bitmap = find_bitmap(handle);
    // Also the way out for a size that create_bitmap refused.
    if (!bitmap) return nullptr;
    // Records the depth asked for; the pixels take 32 bits each in either case.
    bitmap->bits_pixel = int(nBitCount);
    if (!lpBits) return handle;
    const auto* bytes = static_cast<const uint8_t*>(lpBits);
    for (int y = 0; y < nHeight; ++y) {
        uint32_t* row = &bitmap->pixels[size_t(y) * nWidth];
        if (nBitCount == 32) {
            const auto* src = reinterpret_cast<const uint8_t*>(bytes + size_t(y) * nWidth * 4);
            // Source bytes run blue, green, red, and the fourth is dropped: hex 10 20 30 FF
            // becomes 0x302010.
            for (int x = 0; x < nWidth; ++x) row[x] = src[4 * x] | (src[4 * x + 1] << 8) | (src[4 * x + 2] << 16);
        } else {
            // A 1-bit row 17 pixels wide takes (17 + 15) / 16 = 2 words, so 4 bytes.
            const uint8_t* src = bytes + size_t(y) * ((nWidth + 15) / 16) * 2;  // rows are word-aligned
            // The highest bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5. A set
            // bit gives white, a clear one black.
            for (int x = 0; x < nWidth; ++x) row[x] = (src[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
        }
    }
    return handle;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    constexpr COLORREF invalid = 0xFFFFFFFF;
    Target t;
    if (!resolve_target(hdc, t)) return invalid;
    int sx = x + t.origin_x, sy = y + t.origin_y;
    // The clip is in surface coordinates, so the test comes after adding the origin and before the
    // index is used.
    if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom) return invalid;
    return to_colorref(t.pixels[size_t(sy) * t.stride + sx]);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    Target t;
    if (!resolve_target(hdc, t)) return COLORREF(-1);
    int sx = x + t.origin_x, sy = y + t.origin_y;
    if (sx < t.clip.left || sx >= t.clip.right || sy < t.clip.top || sy >= t.clip.bottom) return COLORREF(-1);
    t.pixels[size_t(sy) * t.stride + sx] = to_pixel(color);
    // Right and bottom are exclusive, hence the + 1 for a single pixel.
    touched(t, RECT{sx, sy, sx + 1, sy + 1});
    // Returns the colour after conversion to the stored form, which is what GetPixel would read
    // back.
    return to_colorref(to_pixel(color));
}
