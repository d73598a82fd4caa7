// The GDI object table and the calls on plain objects.
// Implements: GetStockObject, CreateSolidBrush, CreatePen, DeleteObject, GetObjectA (bitmaps).
// DeleteObject fails for stock objects and for objects still selected into a DC.
#include "gdi/object.h"

#include <array>
#include <cstring>

#include "gdi/handle_table.h"

namespace gdi {
namespace {

// Keeps ownership of the GDI objects in one table and hands out handles; find_object lends a
// pointer that is good until the handle is removed. Stock objects are made on first request,
// cached by index and marked so that DeleteObject refuses them. DeleteObject also relies on the
// selections count, which must be back at zero before an object can go.
HandleTable<Object>& table() {
    static HandleTable<Object> objects;
    return objects;
}

std::unique_ptr<Object> make_stock(int index) {
    auto brush = [](uint32_t rgb) { return std::make_unique<Brush>(false, rgb); };
    auto pen = [](uint32_t rgb) { return std::make_unique<Pen>(false, 1, rgb); };
    switch (index) {
        case WHITE_BRUSH: return brush(0xFFFFFF);
        case LTGRAY_BRUSH: return brush(0xC0C0C0);
        case GRAY_BRUSH: return brush(0x808080);
        case DKGRAY_BRUSH: return brush(0x404040);
        case BLACK_BRUSH: return brush(0x000000);
        case NULL_BRUSH: return std::make_unique<Brush>(true, 0);
        case WHITE_PEN: return pen(0xFFFFFF);
        case BLACK_PEN: return pen(0x000000);
        case NULL_PEN: return std::make_unique<Pen>(true, 1, 0);
        case SYSTEM_FONT:
        case DEFAULT_GUI_FONT: {
            auto font = std::make_unique<Font>();
            // Negative heights are character heights, so these fonts get an em of 13 and 11
            // pixels.
            font->height = index == SYSTEM_FONT ? -13 : -11;
            font->weight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
            font->face = "sans-serif";
            return font;
        }
        default: return nullptr;
    }
}

}  // namespace

HGDIOBJ add_object(std::unique_ptr<Object> object) { return table().add(std::move(object)); }

Object* find_object(HGDIOBJ handle) { return table().find(handle); }

void remove_object(HGDIOBJ handle) { table().remove(handle); }

}  // namespace gdi

using namespace gdi;

HGDIOBJ WINAPI GetStockObject(int i) {
    static std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> stock{};
    // The index comes from the caller and is checked before it reaches the array; unused numbers
    // inside the range get null from make_stock.
    if (i < 0 || i >= int(stock.size())) return nullptr;
    if (!stock[i]) {
        std::unique_ptr<Object> object = make_stock(i);
        if (!object) return nullptr;
        object->stock = true;
        stock[i] = add_object(std::move(object));
    }
    return stock[i];
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(add_object(std::make_unique<Brush>(false, to_pixel(color))));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    if (iStyle != PS_SOLID && iStyle != PS_NULL) return nullptr;  // dashes are not drawn by this layer
    // Widths below 1 are raised to 1, so a pen asked for with width 0 draws one pixel wide.
    return static_cast<HPEN>(add_object(std::make_unique<Pen>(iStyle == PS_NULL, cWidth < 1 ? 1 : cWidth, to_pixel(color))));
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    Object* object = find_object(ho);
    if (!object || object->stock || object->selections > 0) return FALSE;
    remove_object(ho);
    return TRUE;
}

// Handles of other object kinds give 0. A null buffer asks for the size needed, and a buffer
// smaller than BITMAP is refused without being written to.
int WINAPI GetObjectA(HGDIOBJ h, int c, LPVOID pv) {
    Bitmap* bitmap = find_bitmap(h);
    if (!bitmap) return 0;
    if (!pv) return sizeof(BITMAP);
    if (c < int(sizeof(BITMAP))) return 0;
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // One-bit rows are reported rounded up to 16-bit words: width 17 gives 32 / 16 * 2 = 4 bytes,
    // against 68 at 32 bits. This is the reported layout; the stored pixels take 32 bits either
    // way.
    info.bmWidthBytes = bitmap->bits_pixel == 1 ? ((bitmap->width + 15) / 16) * 2 : bitmap->width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = WORD(bitmap->bits_pixel);
    info.bmBits = nullptr;
    std::memcpy(pv, &info, sizeof info);
    return sizeof(BITMAP);
}
