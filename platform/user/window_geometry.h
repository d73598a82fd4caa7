// What the graphics layer asks the window manager about a window's place on screen.
#pragma once

#include "win32.h"

namespace user {

// The window's client rectangle in screen coordinates. False for a null or stale handle.
bool window_screen_rect(HWND hwnd, RECT& rect);

// The part of the screen a DC of this window may draw on: its rectangle intersected
// with every ancestor's, empty when the window or an ancestor is hidden. Child windows
// are not excluded (no WS_CLIPCHILDREN in this program).
bool window_clip_rect(HWND hwnd, RECT& clip);

}  // namespace user
