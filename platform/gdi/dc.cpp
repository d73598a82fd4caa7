// Device contexts: the DC table, memory DCs, object selection, saved states and the
// attributes that drawing reads.
// Implements: CreateCompatibleDC, DeleteDC (memory and printer DCs), SelectObject, GetCurrentObject, SaveDC,
// RestoreDC, SetBkMode, GetBkMode, SetTextColor, SetBkColor, SetTextAlign,
// SetStretchBltMode, SetPolyFillMode. Regions are not supported by SelectObject.
#include "gdi/dc.h"

#include <algorithm>

#include "gdi/handle_table.h"

#include "gdi/object.h"
#include "gdi/screen.h"
#include "host/host.h"
#include "user/window_geometry.h"

namespace gdi {
namespace {

// A local static is built on first use, so the table does not depend on the initialisation order
// of other files.
HandleTable<DeviceContext>& table() {
    static HandleTable<DeviceContext> dcs;
    return dcs;
}

// The 1 x 1 bitmap a new memory DC starts with; never reachable through a handle of the program.
HGDIOBJ default_bitmap() {
    // Made once and shared by the memory DCs as their starting bitmap.
    static HGDIOBJ bitmap = [] {
        auto object = std::make_unique<Bitmap>(1, 1);
        object->stock = true;
        object->bits_pixel = 1;
        return add_object(std::move(object));
    }();
    return bitmap;
}

// Returns a reference into state, so assigning to it changes the selection. Font leaves the switch
// and reaches the final return.
HGDIOBJ& slot_for(DcState& state, ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Bitmap: return state.bitmap;
        case ObjectKind::Brush: return state.brush;
        case ObjectKind::Pen: return state.pen;
        case ObjectKind::Font: break;
    }
    return state.font;
}

// Each DcState a DC holds, current or saved, adds one to the selections of the objects in it.
// Whoever copies or drops a state must call this with +1 or -1, or the count that SelectObject
// tests for bitmaps goes wrong.
void adjust_selections(const DcState& state, int delta) {
    for (HGDIOBJ h : {state.bitmap, state.brush, state.pen, state.font})
        if (Object* object = find_object(h)) object->selections += delta;
}

}  // namespace

DeviceContext* find_dc(HDC hdc) { return table().find(hdc); }

// The four handles in the caller's state are overwritten with the defaults. Only a memory DC gets
// a bitmap; window and printer DCs find their pixels in resolve_target.
HDC add_dc(DeviceContext dc) {
    dc.state.brush = GetStockObject(WHITE_BRUSH);
    dc.state.pen = GetStockObject(BLACK_PEN);
    dc.state.font = GetStockObject(SYSTEM_FONT);
    dc.state.bitmap = dc.kind == DeviceContext::Kind::Memory ? default_bitmap() : nullptr;
    adjust_selections(dc.state, +1);
    return static_cast<HDC>(table().add(std::make_unique<DeviceContext>(std::move(dc))));
}

void remove_dc(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return;
    // The counts of the current and the saved states are given back before the table entry goes,
    // because both loops read them through dc.
    adjust_selections(dc->state, -1);
    for (const DcState& saved : dc->saved) adjust_selections(saved, -1);
    table().remove(hdc);
}

// The target holds raw pointers into the bitmap, page or screen, so it is meant for one call and
// is resolved anew by the next.
bool resolve_target(HDC hdc, Target& target, const RECT* drawn) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return false;
    if (dc->kind == DeviceContext::Kind::Memory) {
        Bitmap* bitmap = find_bitmap(dc->state.bitmap);
        if (!bitmap) return false;
        // A memory DC draws on its whole bitmap: rows are packed (stride equals width), the origin
        // is 0, 0 and the clip is the full area.
        target = Target{bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width, 0, 0,
                        RECT{0, 0, bitmap->width, bitmap->height}, false};
        return true;
    }
    if (dc->kind == DeviceContext::Kind::Printer) {
        PrinterPage* page = dc->printer->page.get();
        if (!page) return false;  // drawing only between StartPage and EndPage
        // Corners may come swapped, so top 90 and bottom 40 still prepare rows 40 to 90.
        if (drawn) page->prepare_rows(std::min(drawn->top, drawn->bottom), std::max(drawn->top, drawn->bottom));
        else page->prepare_rows(0, page->height);
        target = Target{page->pixels, page->width, page->height, page->width, 0, 0,
                        RECT{0, 0, page->width, page->height}, false};
        return true;
    }
    RECT client{}, clip{};
    if (!user::window_screen_rect(dc->hwnd, client) || !user::window_clip_rect(dc->hwnd, clip)) return false;
    if (dc->has_paint_area) {
        // The paint area is in client coordinates and the clip in screen coordinates. With the
        // client area starting at x = 100, a paint area from 10 to 60 becomes 110 to 160 before
        // the two are intersected.
        RECT area = dc->paint_area;
        area.left += client.left, area.right += client.left;
        area.top += client.top, area.bottom += client.top;
        clip = intersect(clip, area);
    }
    target = Target{screen_pixels(), host::screen_width, host::screen_height, screen_stride(), client.left, client.top,
                    clip, true};
    return true;
}

void touched(const Target& target, const RECT& area) {
    // Bitmap and printer targets need no marking. For the screen the area is cut to the clip, so
    // callers may pass one that reaches outside.
    if (target.screen) mark_screen_changed(intersect(area, target.clip));
}

}  // namespace gdi

using namespace gdi;

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    // A null hdc is accepted. A given one is only checked for existence: nothing is copied from
    // it, and the new DC is always a memory DC with default attributes.
    if (hdc && !find_dc(hdc)) return nullptr;
    return add_dc(DeviceContext{});
}

BOOL WINAPI DeleteDC(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    // Window DCs are refused here; only memory and printer DCs can be deleted this way.
    if (!dc || dc->kind == DeviceContext::Kind::Window) return FALSE;
    remove_dc(hdc);  // a printer DC's job is cancelled unless it was ended
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = find_dc(hdc);
    Object* object = find_object(h);
    if (!dc || !object) return nullptr;
    if (object->kind == ObjectKind::Bitmap) {
        if (dc->kind != DeviceContext::Kind::Memory) return nullptr;
        // Selecting the bitmap this DC already holds passes. The count includes SaveDC copies, so
        // a bitmap held only by a saved state is refused too.
        if (object->selections > 0 && dc->state.bitmap != h) return nullptr;  // one DC at a time
    }
    HGDIOBJ& slot = slot_for(dc->state, object->kind);
    HGDIOBJ previous = slot;
    // The old object is released and the new one counted, so reselecting the same object leaves
    // its count unchanged.
    if (Object* old = find_object(previous)) old->selections--;
    object->selections++;
    slot = h;
    return previous;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN: return dc->state.pen;
        case OBJ_BRUSH: return dc->state.brush;
        case OBJ_FONT: return dc->state.font;
        // Null for window and printer DCs, since add_dc gives them no bitmap and SelectObject
        // refuses one.
        case OBJ_BITMAP: return dc->state.bitmap;
        default: return nullptr;
    }
}

int WINAPI SaveDC(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    // The copy now in saved holds its objects as well, so they are counted a second time.
    adjust_selections(dc->state, +1);
    // The depth doubles as the identifier for RestoreDC: the first save returns 1, leaving 0 free
    // to mean failure.
    return int(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return FALSE;
    int count = int(dc->saved.size());
    // With three saved states, -1 and 3 both give index 2, and 1 gives index 0. Zero gives -1 and
    // is refused below.
    int index = nSavedDC < 0 ? count + nSavedDC : nSavedDC - 1;  // -1 is the latest
    if (index < 0 || index >= count) return FALSE;
    adjust_selections(dc->state, -1);
    dc->state = dc->saved[index];
    // The restored state's count passes to the current state, so the loop starts one after it.
    // Restoring state 1 of three releases states 2 and 3, and the resize then leaves none saved.
    for (int i = index + 1; i < count; ++i) adjust_selections(dc->saved[i], -1);
    dc->saved.resize(index);
    return TRUE;
}

namespace {

// Sets one attribute and returns the old value, or `failure` for a bad DC.
template <typename T, typename V>
T exchange_attribute(HDC hdc, T DcState::*member, V value, T failure) {
    // The member pointer picks the field, so the setters below share this lookup. A bad DC returns
    // before anything is written.
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return failure;
    T old = dc->state.*member;
    dc->state.*member = T(value);
    return old;
}

}  // namespace

int WINAPI SetBkMode(HDC hdc, int mode) {
    // An unknown mode leaves the DC unchanged. Neither valid mode is 0, so 0 can only mean
    // failure.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return exchange_attribute(hdc, &DcState::bk_mode, mode, 0);
}

int WINAPI GetBkMode(HDC hdc) {
    DeviceContext* dc = find_dc(hdc);
    return dc ? dc->state.bk_mode : 0;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    // An RGB colour leaves the top byte 0, so the failure value cannot be mistaken for one.
    return exchange_attribute(hdc, &DcState::text_color, color, COLORREF(0xFFFFFFFF));
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    return exchange_attribute(hdc, &DcState::bk_color, color, COLORREF(0xFFFFFFFF));
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) { return exchange_attribute(hdc, &DcState::text_align, align, UINT(0xFFFFFFFF)); }

// The mode is stored unchecked; transfer in blit.cpp stretches the same way whatever is set here.
int WINAPI SetStretchBltMode(HDC hdc, int mode) { return exchange_attribute(hdc, &DcState::stretch_mode, mode, 0); }

int WINAPI SetPolyFillMode(HDC hdc, int mode) {
    // As in SetBkMode, a mode other than these two is refused before the DC is looked up.
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return exchange_attribute(hdc, &DcState::poly_fill_mode, mode, 0);
}
