// Icons and cursors: resource groups (RT_GROUP_ICON / RT_GROUP_CURSOR pointing at
// RT_ICON / RT_CURSOR images), the system cursors, and drawing icons on DCs with
// their transparency. A resource icon or cursor is loaded once and shared, as on the
// platform; destroying it lets the next load decode it again.
// Implements: LoadIconA, LoadCursorA, DestroyIcon, DestroyCursor, DrawIcon, DrawIconEx.
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "gdi/dc.h"
#include "gdi/dib.h"
#include "gdi/handle_table.h"
#include "gdi/raster.h"
#include "resources/icon.h"
#include "resources/resource.h"
#include "resources/system_icons.h"

namespace resources {
namespace {

gdi::HandleTable<Icon>& table() {
    static gdi::HandleTable<Icon> icons;
    return icons;
}

// Keyed by the group's entry, not by the image chosen from it, so a repeated load is answered
// before any decoding.
std::map<const Entry*, HICON>& loaded() {
    static std::map<const Entry*, HICON> shared;
    return shared;
}

HICON add_icon(std::unique_ptr<Icon> icon) { return static_cast<HICON>(table().add(std::move(icon))); }

unsigned word(const unsigned char* p) { return p[0] | (p[1] << 8); }

// The group's image closest to 32 x 32 (the first such), as its resource id.
bool pick_image(const Entry& group, bool cursor, uint16_t& id) {
    // The group starts with three 16-bit words: a zero, the type (1 for icons, 2 for cursors) and
    // the image count. Entries of 14 bytes follow, and the size check covers all of them before
    // the loop reads any.
    const unsigned char* p = data_of(group);
    if (group.size < 6 || word(p) != 0 || word(p + 2) != (cursor ? 2u : 1u)) return false;
    unsigned count = word(p + 4);
    constexpr size_t entry_size = 14;
    if (count == 0 || group.size < 6 + count * entry_size) return false;
    int best = -1, best_distance = 1 << 30;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* e = p + 6 + i * entry_size;
        // Cursor entries hold the width as a 16-bit word, icon entries as one byte in which 0
        // stands for 256.
        int width = cursor ? int(word(e)) : (e[0] ? e[0] : 256);
        int distance = width > 32 ? width - 32 : 32 - width;
        // The strict comparison keeps the first of equals: widths 16 and 48 are both 16 away from
        // 32, so whichever is listed first wins.
        if (distance < best_distance) best = int(i), best_distance = distance;
    }
    id = uint16_t(word(p + 6 + best * entry_size + 12));
    return true;
}

// Goes from the group to one image id, then to that image's own resource. Only a fully decoded
// icon enters the shared map, so a failed load is tried afresh next time.
HICON load_group(LPCSTR name, bool cursor) {
    const Entry* group = find(cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name);
    if (!group) return nullptr;
    if (auto it = loaded().find(group); it != loaded().end()) return it->second;
    uint16_t id = 0;
    if (!pick_image(*group, cursor, id)) return nullptr;
    const Entry* image = find(cursor ? RT_CURSOR : RT_ICON, MAKEINTRESOURCEA(id));
    if (!image) return nullptr;
    const unsigned char* data = data_of(*image);
    size_t size = image->size;
    auto icon = std::make_unique<Icon>();
    icon->is_cursor = cursor;
    // A cursor image carries its hot spot in four bytes ahead of the DIB; they must be skipped
    // before decoding.
    if (cursor) {
        if (size < 4) return nullptr;
        icon->image.hot_x = int(word(data));
        icon->image.hot_y = int(word(data + 2));
        data += 4, size -= 4;
    }
    if (!decode_icon_image(data, size, icon->image)) return nullptr;
    // Needs the decoded size, so it follows the decoding. A hot spot outside the image falls back
    // to the top-left corner.
    if (icon->image.hot_x >= icon->image.width || icon->image.hot_y >= icon->image.height)
        icon->image.hot_x = icon->image.hot_y = 0;
    HICON handle = add_icon(std::move(icon));
    loaded()[group] = handle;
    return handle;
}

// Each system cursor is made once and holds no pixels, only the host's cursor kind; DrawIconEx
// therefore returns FALSE for it.
HICON system_cursor(host::SystemCursor which) {
    static HICON arrow = nullptr, wait = nullptr;
    HICON& slot = which == host::SystemCursor::Wait ? wait : arrow;
    if (!slot) {
        auto icon = std::make_unique<Icon>();
        icon->system = icon->is_cursor = true;
        icon->system_cursor = which;
        slot = add_icon(std::move(icon));
    }
    return slot;
}

bool destroy(HICON handle) {
    Icon* icon = find_icon(handle);
    if (!icon) return false;
    // Reports success but keeps the icon, since the static slots and the map in LoadIconA go on
    // handing out this handle.
    if (icon->system) return true;
    // The shared entry must go together with the icon, or load_group would return a handle that is
    // no longer in the table.
    for (auto it = loaded().begin(); it != loaded().end(); ++it)
        if (it->second == handle) {
            loaded().erase(it);
            break;
        }
    table().remove(handle);
    return true;
}

}  // namespace

Icon* find_icon(HICON handle) { return table().find(handle); }

bool decode_icon_image(const unsigned char* data, size_t size, host::CursorImage& image) {
    if (!data || size < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    // The stored height counts colour rows and mask rows together, so a 32-pixel image says 64. An
    // odd, zero or negative height cannot be split that way and is refused.
    if (h.biHeight <= 0 || h.biHeight % 2 != 0 || h.biSize < sizeof h || h.biSize > size) return false;
    // Describe the colour half alone: the same header with half the height.
    std::vector<unsigned char> header(data, data + std::min<size_t>(size, h.biSize + 256 * 4));
    // The halved height is written into a copy because the resource bytes are read-only. The copy
    // has room for a palette of 256 four-byte colours, but never runs past the data.
    BITMAPINFOHEADER half = h;
    half.biHeight = h.biHeight / 2;
    std::memcpy(header.data(), &half, sizeof half);
    gdi::DibFormat f;
    if (!gdi::describe_dib(reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, f, header.size()))
        return false;
    // Mask rows hold one bit per pixel, padded to 32 bits: a width of 48 gives (48 + 31) / 32 = 2
    // words, 8 bytes.
    size_t mask_stride = ((size_t(f.width) + 31) / 32) * 4;
    size_t needed = f.header_bytes + f.stride * f.height + mask_stride * f.height;
    if (size < needed) return false;
    const unsigned char* colour = data + f.header_bytes;
    const unsigned char* mask = colour + f.stride * f.height;
    image.width = f.width;
    image.height = f.height;
    image.argb.assign(size_t(f.width) * f.height, 0);
    // A 32-bit image whose alpha bytes are all zero is taken to have no alpha, and its mask
    // decides instead; otherwise it would be wholly invisible.
    bool has_alpha = false;
    if (f.bits == 32)
        for (size_t i = 0; i < size_t(f.width) * f.height && !has_alpha; ++i)
            has_alpha = colour[(i / f.width) * f.stride + (i % f.width) * 4 + 3] != 0;
    std::vector<uint32_t> row(f.width);
    for (int y = 0; y < f.height; ++y) {
        int source_row = f.height - 1 - y;  // bottom-up
        const unsigned char* c = colour + size_t(source_row) * f.stride;
        const unsigned char* m = mask + size_t(source_row) * mask_stride;
        gdi::convert_row(f, c, 0, f.width, row.data());
        for (int x = 0; x < f.width; ++x) {
            uint32_t alpha;
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5. A set bit means
            // transparent.
            if (has_alpha) alpha = c[x * 4 + 3];
            else alpha = (m[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
            // In a monochrome image, AND 1 with XOR white means "invert the screen"; a real
            // cursor cannot do that, so it shows black. Colour images show the screen there.
            if (f.bits == 1 && alpha == 0 && row[x] != 0) alpha = 255, row[x] = 0;
            image.argb[size_t(y) * f.width + x] = (alpha << 24) | row[x];
        }
    }
    return true;
}

}  // namespace resources

using namespace resources;

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (!lpCursorName) return nullptr;
    // Small ids mean system cursors only without an instance; with one, the same id is looked up
    // in the resources.
    if (!hInstance && IS_INTRESOURCE(lpCursorName)) {
        if (lpCursorName == IDC_WAIT) return system_cursor(host::SystemCursor::Wait);
        if (lpCursorName == IDC_ARROW || lpCursorName == IDC_IBEAM || lpCursorName == IDC_CROSS ||
            lpCursorName == IDC_HAND)
            return system_cursor(host::SystemCursor::Arrow);
        return nullptr;
    }
    return load_group(lpCursorName, true);
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    if (!lpIconName) return nullptr;
    if (!hInstance && IS_INTRESOURCE(lpIconName)) {
        // Painted at the first request for each id and kept from then on. The system flag set
        // below stops destroy() from invalidating the stored handle.
        static std::map<uintptr_t, HICON> system;
        uintptr_t id = reinterpret_cast<uintptr_t>(lpIconName);
        if (auto it = system.find(id); it != system.end()) return it->second;
        auto icon = std::make_unique<Icon>();
        if (!paint_system_icon(lpIconName, icon->image)) return nullptr;
        icon->system = true;
        return system[id] = add_icon(std::move(icon));
    }
    return load_group(lpIconName, false);
}

BOOL WINAPI DestroyIcon(HICON hIcon) { return destroy(hIcon); }
BOOL WINAPI DestroyCursor(HCURSOR hCursor) { return destroy(hCursor); }

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT, HBRUSH hbrFlickerFreeDraw,
                       UINT diFlags) {
    Icon* icon = find_icon(hIcon);
    gdi::Target t;
    if (!icon || icon->image.argb.empty() || !gdi::resolve_target(hdc, t)) return FALSE;
    const host::CursorImage& im = icon->image;
    // A size of zero or less selects the image's own size, or 32 with DI_DEFAULTSIZE, so the
    // divisions by w and h below have positive divisors.
    int w = cxWidth > 0 ? cxWidth : im.width, h = cyWidth > 0 ? cyWidth : im.height;
    if (diFlags & DI_DEFAULTSIZE) w = cxWidth > 0 ? cxWidth : 32, h = cyWidth > 0 ? cyWidth : 32;
    // The brush is painted straight onto the DC and must come before the pixels, which are blended
    // over it.
    if (hbrFlickerFreeDraw) {
        RECT box{xLeft, yTop, xLeft + w, yTop + h};
        FillRect(hdc, &box, hbrFlickerFreeDraw);
    }
    RECT area = gdi::to_surface(t, xLeft, yTop, xLeft + w, yTop + h);
    bool mask_only = (diFlags & DI_NORMAL) == DI_MASK;
    for (int y = area.top; y < area.bottom; ++y) {
        // Nearest-pixel scaling, after taking off the origin and the icon's position: a 32-row
        // image drawn 16 high takes source row 5 * 32 / 16 = 10 for row 5.
        int sy = (y - yTop - t.origin_y) * im.height / h;
        uint32_t* out = gdi::pixel_at(t, 0, y);
        for (int x = area.left; x < area.right; ++x) {
            uint32_t p = im.argb[size_t(sy) * im.width + (x - xLeft - t.origin_x) * im.width / w];
            unsigned a = p >> 24;
            if (mask_only) {
                // Mimics an AND mask: black where the icon has any opacity, white where it is
                // transparent.
                out[x] = a ? 0 : 0xFFFFFF;
                continue;
            }
            if (a == 0) continue;
            out[x] = gdi::blend(out[x], p & 0xFFFFFF, a);
        }
    }
    gdi::touched(t, area);
    return TRUE;
}

// Zero sizes with DI_DEFAULTSIZE give 32 x 32, so a 48-pixel image is shrunk.
BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) { return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }
