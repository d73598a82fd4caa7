// SDL pointer: the layer's cursors as real SDL cursors (colour images with their hot
// spot, and the system arrow and hourglass). The previous cursor is freed after the
// new one is shown.
#include <memory>

#include "host/host.h"
#include "sdl_window.h"

namespace host {
namespace {

struct CursorDeleter {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
std::unique_ptr<SDL_Cursor, CursorDeleter> current;

void show(SDL_Cursor* cursor) {
    if (!cursor) return;
    SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
    current.reset(cursor);
}

}  // namespace

void set_cursor(const CursorImage* image) {
    if (!image || image->argb.empty()) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image->argb.data()), image->width,
                                                              image->height, 32, image->width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    show(SDL_CreateColorCursor(surface, image->hot_x, image->hot_y));
    SDL_FreeSurface(surface);
}

void set_system_cursor(SystemCursor cursor) {
    show(SDL_CreateSystemCursor(cursor == SystemCursor::Wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW));
}

}  // namespace host
