// The page record that page/palette.cpp fills in SetUpPalette. The resource tests
// link the palette table without the page buffers, and never call SetUpPalette.
#include "page/page_buffers.h"

PAGEINFO pageInfo;
