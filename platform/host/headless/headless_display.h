// Test controls of the headless host for the pointer and the display mode: which
// cursor and window icon are shown, and whether DirectDraw and the full-screen switch may succeed.
#pragma once

#include "host/host.h"

namespace headless {

enum class ShownCursor { Hidden, Arrow, Wait, Image };
ShownCursor shown_cursor();
const host::CursorImage& shown_cursor_image();  // the last image set with host::set_cursor
const host::CursorImage& window_icon();         // the last image set with host::set_window_icon

void set_display_available(bool available);  // default true
void set_fullscreen_possible(bool possible);   // default true
bool is_fullscreen();
// On: message boxes are not answered from the list but shown as real modal boxes on
// the screen, as the SDL host shows them: their own message loop runs (the program
// beneath still paints and gets its timers), the box has the keyboard focus, and the
// script's keys and clicks answer it. Default off.
void draw_message_boxes(bool on);
bool drawing_message_boxes();
void reset_display();  // back to the defaults: windowed, display available, arrow cursor, boxes answered

}  // namespace headless
