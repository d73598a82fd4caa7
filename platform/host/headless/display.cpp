// Headless display: no real screen; tests decide whether DirectDraw exists and whether
// the full-screen mode can be had.
#include "headless_display.h"

namespace headless {
namespace {
bool available = true;
bool possible = true;
bool fullscreen = false;
bool real_boxes = false;
}  // namespace

void set_display_available(bool on) { available = on; }
void set_fullscreen_possible(bool on) { possible = on; }
bool is_fullscreen() { return fullscreen; }
void draw_message_boxes(bool on) { real_boxes = on; }
bool drawing_message_boxes() { return real_boxes; }
void reset_display() {
    available = possible = true;
    fullscreen = real_boxes = false;
    host::set_system_cursor(host::SystemCursor::Arrow);
}

}  // namespace headless

namespace host {

bool display_available() { return headless::available; }

bool set_fullscreen(bool on) {
    if (on && !headless::possible) return false;
    headless::fullscreen = on;
    return true;
}

}  // namespace host
