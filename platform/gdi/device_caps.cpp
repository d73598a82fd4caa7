// Device capabilities of the display and memory DCs: an 800 x 600, 32-bit, 96 dpi screen.
// Implements: GetDeviceCaps.
#include "gdi/dc.h"
#include "host/host.h"

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    if (!gdi::find_dc(hdc)) return 0;
    constexpr int dpi = 96;
    switch (index) {
        case DRIVERVERSION: return 0x4000;
        case TECHNOLOGY: return DT_RASDISPLAY;
        case HORZRES: return host::screen_width;
        case VERTRES: return host::screen_height;
        case HORZSIZE: return host::screen_width * 254 / (dpi * 10);  // millimetres
        case VERTSIZE: return host::screen_height * 254 / (dpi * 10);
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB | RC_DIBTODEV;
        case LOGPIXELSX:
        case LOGPIXELSY: return dpi;
        case SIZEPALETTE: return 0;
        default: return 0;
    }
}
