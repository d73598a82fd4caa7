// The screen: the one 800 x 600 32-bit surface every window DC draws on, and its
// hand-over to the host. Drawing marks what changed; the message loop presents the
// screen when it has changed, before it waits for input. Overlays (the message box)
// are laid over the surface when it is presented, so the program's drawing beneath
// them never shows through.
#pragma once

#include <cstdint>

#include "win32.h"

namespace gdi {

uint32_t* screen_pixels();  // 0x00RRGGBB, top row first
int screen_stride();        // in pixels
void mark_screen_changed(const RECT& area);
bool present_screen_if_changed();  // true when it presented

// `pixels` (area-sized rows, owned by the caller) stays on top until removed; later
// overlays lie above earlier ones.
void add_overlay(const uint32_t* pixels, const RECT& area);
void remove_overlay(const uint32_t* pixels);

}  // namespace gdi
