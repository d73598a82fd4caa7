// The page on the printer: turned a quarter turn anticlockwise, blank areas white, in a
// thin black frame, centred on the printable area. Default stretches one framed DIB;
// the alternates go through screen-compatible bitmaps, as two stretched halves or, for
// PRINT_ALTERNATE2, as 20 x 20 tiles at a whole-number scale.
#pragma once

#include "win32.h"

// Both draw on the open printer page; xPage and yPage are its printable size in device
// pixels. They return 1, or 0 without drawing when there is no page buffer.
int RenderPrintDefault(HDC hdc, int xPage, int yPage);
int RenderPrintAlternate(HDC hdc, int xPage, int yPage);
