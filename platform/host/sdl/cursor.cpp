// SDL pointer: the layer's cursors as real SDL cursors (colour images with their hot
// spot, and the system arrow and hourglass). The previous cursor is freed after the
// new one is shown. Setting the cursor that is already shown does nothing, since the
// layer sets it on every mouse move.
#include <memory>

#include "host/host.h"
#include "sdl_window.h"

namespace host {
namespace {

struct CursorDeleter {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
std::unique_ptr<SDL_Cursor, CursorDeleter> current;
enum class Shown { Nothing, Hidden, Image, Arrow, Wait } shown = Shown::Nothing;
CursorImage shown_image;

void show(SDL_Cursor* cursor, Shown what) {
    if (!cursor) return;
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
    current.reset(cursor);
    shown = what;
}

bool same(const CursorImage& a, const CursorImage& b) {
    return a.width == b.width && a.height == b.height && a.hot_x == b.hot_x && a.hot_y == b.hot_y && a.argb == b.argb;
}

}  // namespace

void set_cursor(const CursorImage* image) {
    if (!image || image->argb.empty()) {
        SDL_ShowCursor(SDL_DISABLE);
        shown = Shown::Hidden;
        return;
    }
    if (shown == Shown::Image && same(*image, shown_image)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image->argb.data()), image->width,
                                                              image->height, 32, image->width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    show(SDL_CreateColorCursor(surface, image->hot_x, image->hot_y), Shown::Image);
    SDL_FreeSurface(surface);
    shown_image = *image;
}

void set_system_cursor(SystemCursor cursor) {
    bool wait = cursor == SystemCursor::Wait;
    if (shown == (wait ? Shown::Wait : Shown::Arrow)) return;
    show(SDL_CreateSystemCursor(wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW), wait ? Shown::Wait : Shown::Arrow);
}

}  // namespace host
