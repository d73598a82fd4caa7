// The screen: the one 800 x 600 32-bit surface every window DC draws on, and its
// hand-over to the host. Drawing marks what changed; the thread's waits (the message
// loop, Sleep, a busy loop on the tick count) present a changed screen, never more
// often than the display refreshes, so what is drawn shows within one refresh.
// Overlays (the message box) are laid over the surface when it is presented, so the
// program's drawing beneath them never shows through.
#pragma once

#include <cstdint>

#include "win32.h"

namespace gdi {

uint32_t* screen_pixels();  // 0x00RRGGBB, top row first
int screen_stride();        // in pixels
void mark_screen_changed(const RECT& area);  // drawn on: the next present shows it
// The same for one row's pixels [left, right) at y: the page copy marks hundreds of such
// runs at a time.
void mark_screen_run_changed(int y, int left, int right);
// How many marks have changed the screen so far: equal counts mean nothing was drawn
// on it between them.
uint64_t screen_draws();
// Presents a changed screen once a display refresh has passed since the last present;
// true when it presented. `now_us` is kernel::monotonic_us.
bool present_screen_when_due(uint64_t now_us);
// When a change waits to be presented, the time it may be; otherwise UINT64_MAX.
uint64_t screen_present_due_us();

// `pixels` (area-sized rows, owned by the caller) stays on top until removed; later
// overlays lie above earlier ones.
void add_overlay(const uint32_t* pixels, const RECT& area);
void remove_overlay(const uint32_t* pixels);

}  // namespace gdi
