// The visible breadth-first fill of a page region: redrawn every 2501 points at the pace
// of page/animation_pace.h, with one waiting message handled after every point.
#pragma once

#include "win32.h"

// Fills the 4-connected region of page point (x, y) with colour (1 to 224), stopping at
// line pixels and pixels of that colour. The caller has checked the point and its pixel.
void FloodFill(int x, int y, int colour);
