// Bitmap resources: packed DIBs (the BMP file without its file header), 1, 4, 8, 24 or
// 32 bits, turned into bitmaps of the screen's format.
// Implements: LoadBitmapA. Damaged or short data gives NULL.
#include "gdi/dib.h"
#include "resources/resource.h"

HBITMAP WINAPI LoadBitmapA(HINSTANCE, LPCSTR lpBitmapName) {
    const resources::Entry* entry = resources::find(RT_BITMAP, lpBitmapName);
    if (!entry) return nullptr;
    return gdi::bitmap_from_packed_dib(resources::data_of(*entry), entry->size);
}
