// The visible breadth-first fill of a page region, and the pacing both page animations
// share: wait for the next clock tick, draw the page on the main window, pump one message.
#pragma once

#include "win32.h"

// Fills the 4-connected region of page point (x, y) with colour (1 to 224), stopping at
// line pixels and pixels of that colour. The caller has checked the point and its pixel.
void FloodFill(int x, int y, int colour);

DWORD WaitForTickChange(DWORD lastTick);  // busy-waits; returns the new tick count
void DrawPageOnMainWindow();
void DispatchOneMessage();  // handles at most one waiting message of the thread
