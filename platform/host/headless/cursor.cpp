// Headless pointer: remembers which cursor and window icon the layer shows, so tests can ask.
#include "headless_display.h"

namespace headless {
namespace {
ShownCursor shown = ShownCursor::Arrow;
host::CursorImage image;
host::CursorImage icon;
}  // namespace

ShownCursor shown_cursor() { return shown; }
const host::CursorImage& shown_cursor_image() { return image; }
const host::CursorImage& window_icon() { return icon; }

}  // namespace headless

namespace host {

void set_cursor(const CursorImage* cursor) {
    if (!cursor) {
        headless::shown = headless::ShownCursor::Hidden;
        return;
    }
    headless::image = *cursor;
    headless::shown = headless::ShownCursor::Image;
}

void set_system_cursor(SystemCursor cursor) {
    headless::shown = cursor == SystemCursor::Wait ? headless::ShownCursor::Wait : headless::ShownCursor::Arrow;
}

void set_window_icon(const CursorImage& image) { headless::icon = image; }

}  // namespace host
