// The system icons, drawn with the layer's own GDI four times larger on a black and on a
// white background: the two renderings give colour and coverage, which are then
// averaged down to 32 x 32 ARGB.
#include "resources/system_icons.h"

#include <vector>

namespace resources {
namespace {

// Shapes are laid out on the 128 x 128 grid that big gives; four units there make one pixel of the
// finished icon.
constexpr int size = 32, scale = 4, big = size * scale;

// The null pen leaves the fill without an outline. The old brush is selected back first, because a
// GDI object should not be deleted while it is selected into a DC.
void shape(HDC dc, COLORREF colour, const std::vector<POINT>& points) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, points.data(), int(points.size()));
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
}

void disc(HDC dc, COLORREF colour, int left, int top, int right, int bottom) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, left, top, right, bottom);
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
}

// The negative height asks for a character height of 96 units, 24 pixels in the finished icon.
// Transparent mode keeps the text's background box from covering the disc, and the box starting at
// 4 moves the centre down by 2 units.
void glyph(HDC dc, COLORREF colour, const char* text) {
    HFONT font = CreateFontA(-96, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "sans-serif");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    RECT box{0, 4, big, big};
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
}

// Later shapes cover earlier ones, so the order within each case matters.
void paint(HDC dc, uintptr_t id) {
    constexpr COLORREF white = RGB(255, 255, 255), red = RGB(200, 30, 30), blue = RGB(30, 80, 200);
    switch (id) {
        case 32513:  // hand: a red disc with a white cross
            disc(dc, red, 4, 4, 124, 124);
            shape(dc, white, {{36, 46}, {46, 36}, {92, 82}, {82, 92}});
            shape(dc, white, {{82, 36}, {92, 46}, {46, 92}, {36, 82}});
            break;
        case 32514:  // question: a blue disc with a white question mark
            disc(dc, blue, 4, 4, 124, 124);
            glyph(dc, white, "?");
            break;
        case 32515:  // exclamation: a yellow triangle with a black mark
            // The larger dark triangle goes first; the smaller yellow one on top leaves its rim as
            // a border.
            shape(dc, RGB(60, 50, 0), {{64, 4}, {126, 120}, {2, 120}});
            shape(dc, RGB(250, 210, 40), {{64, 14}, {116, 112}, {12, 112}});
            shape(dc, RGB(0, 0, 0), {{58, 42}, {70, 42}, {67, 86}, {61, 86}});
            disc(dc, RGB(0, 0, 0), 57, 92, 71, 106);
            break;
        case 32516:  // asterisk (information): a blue disc with a white "i"
            disc(dc, blue, 4, 4, 124, 124);
            disc(dc, white, 55, 22, 73, 40);
            shape(dc, white, {{56, 52}, {72, 52}, {72, 104}, {56, 104}});
            break;
        default:  // application: a small window
            shape(dc, RGB(40, 40, 40), {{8, 16}, {120, 16}, {120, 112}, {8, 112}});
            shape(dc, white, {{14, 40}, {114, 40}, {114, 106}, {14, 106}});
            shape(dc, blue, {{14, 22}, {114, 22}, {114, 36}, {14, 36}});
            break;
    }
}

// Draws the whole icon over one plain background and returns it row by row from the top. Called
// twice with different brushes, it must paint identically both times, as the caller compares the
// results pixel by pixel.
std::vector<uint32_t> render(uintptr_t id, HBRUSH background) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, big, big);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, big, big};
    FillRect(dc, &all, background);
    paint(dc, id);
    std::vector<uint32_t> pixels(size_t(big) * big);
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            // COLORREF keeps red in the lowest byte, while the icon wants it highest: RGB(200, 30,
            // 30) becomes 0xC81E1E.
            pixels[size_t(y) * big + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

}  // namespace

bool paint_system_icon(LPCSTR id, host::CursorImage& image) {
    uintptr_t which = reinterpret_cast<uintptr_t>(id);
    // Turns away other ids before image is touched; it also means that the default case in paint()
    // is reached only for 32512.
    if (which < 32512 || which > 32516) return false;
    std::vector<uint32_t> on_black = render(which, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    std::vector<uint32_t> on_white = render(which, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    image = host::CursorImage{size, size, 0, 0, std::vector<uint32_t>(size * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int premultiplied[3] = {0, 0, 0}, alpha = 0;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) {
                    size_t i = size_t(y * scale + sy) * big + x * scale + sx;
                    uint32_t b = on_black[i], w = on_white[i];
                    // An opaque sample looks the same on both backgrounds, so the difference is 0
                    // and it adds 255. An untouched one is 255 on white and 0 on black and adds
                    // nothing.
                    alpha += 255 - (int((w >> 8) & 0xFF) - int((b >> 8) & 0xFF));  // green channel
                    // Over black, a partly covered sample is already its colour times its
                    // coverage, so these sums are premultiplied.
                    for (int c = 0; c < 3; ++c) premultiplied[c] += (b >> (16 - 8 * c)) & 0xFF;
                }
            uint32_t pixel = 0;
            if (alpha > 0)
                for (int c = 0; c < 3; ++c) pixel |= uint32_t(std::min(255, premultiplied[c] * 255 / alpha)) << (16 - 8 * c);
            image.argb[size_t(y) * size + x] = (uint32_t(alpha / (scale * scale)) << 24) | pixel;
        }
    return true;
}

}  // namespace resources
