// The 1:1 copy of 8-bit DIB rows onto the screen. An animation draws the same page again
// and again with a few pixels changed; while nothing else has drawn on the screen since
// the last such copy to the same rectangle with the same colour table, only the pixels
// whose index changed are converted and marked, so a present sees just those. Otherwise
// each row is converted whole, and marked from its first to its last pixel that differs
// from the screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/dc.h"
#include "gdi/dib.h"

namespace gdi {

// Draws `area` (surface coordinates, clipped, on a screen target) from 8-bit rows: the
// byte for (area.left, area.top) at `first`, each next row `step` bytes on.
void copy_indices_to_screen(const Target& t, const RECT& area, const uint8_t* first, ptrdiff_t step,
                            const DibFormat& format);

}  // namespace gdi
