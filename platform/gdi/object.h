// The GDI object table: bitmaps, brushes, pens and fonts behind HGDIOBJ handles.
// Lookups go through the table, so a stale or foreign handle is refused instead of
// being dereferenced.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win32.h"

namespace gdi {

enum class ObjectKind { Pen = OBJ_PEN, Brush = OBJ_BRUSH, Font = OBJ_FONT, Bitmap = OBJ_BITMAP };

struct Object {
    explicit Object(ObjectKind k) : kind(k) {}
    virtual ~Object() = default;
    ObjectKind kind;
    bool stock = false;
    int selections = 0;  // device contexts it is selected into
};

// Pixels are 0x00RRGGBB, top row first, stride == width.
struct Bitmap : Object {
    Bitmap(int w, int h) : Object(ObjectKind::Bitmap), width(w), height(h), pixels(size_t(w) * h, 0) {}
    int width, height;
    int bits_pixel = 32;  // what GetObjectA reports
    std::vector<uint32_t> pixels;
};

struct Brush : Object {
    Brush(bool is_hollow, uint32_t c) : Object(ObjectKind::Brush), hollow(is_hollow), rgb(c) {}
    bool hollow;
    uint32_t rgb;
};

struct Pen : Object {
    Pen(bool is_null, int w, uint32_t c) : Object(ObjectKind::Pen), null(is_null), width(w), rgb(c) {}
    bool null;
    int width;
    uint32_t rgb;
};

class FontFace;

struct Font : Object {
    Font() : Object(ObjectKind::Font) {}
    int height = 0;  // as CreateFontA got it: < 0 character height, > 0 cell height, 0 default
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    std::string face;
    FontFace* resolved = nullptr;  // filled on first use (font.cpp)
};

HGDIOBJ add_object(std::unique_ptr<Object> object);
Object* find_object(HGDIOBJ handle);
void remove_object(HGDIOBJ handle);

template <typename T>
T* find(HGDIOBJ handle, ObjectKind kind) {
    Object* object = find_object(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
inline Bitmap* find_bitmap(HGDIOBJ h) { return find<Bitmap>(h, ObjectKind::Bitmap); }
inline Brush* find_brush(HGDIOBJ h) { return find<Brush>(h, ObjectKind::Brush); }
inline Pen* find_pen(HGDIOBJ h) { return find<Pen>(h, ObjectKind::Pen); }
inline Font* find_font(HGDIOBJ h) { return find<Font>(h, ObjectKind::Font); }

// A new bitmap of the screen's format; NULL for impossible sizes.
HBITMAP create_bitmap(int width, int height);

// COLORREF (0x00BBGGRR) to a surface pixel (0x00RRGGBB) and back.
inline uint32_t to_pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline COLORREF to_colorref(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

}  // namespace gdi
