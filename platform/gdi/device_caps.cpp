// Device capabilities: an 800 x 600, 32-bit, 96 dpi screen for display and memory DCs;
// for a printer DC the printable area, resolution and sheet of its destination.
// Implements: GetDeviceCaps.
#include "gdi/dc.h"
#include "host/host.h"

namespace {

// Answers capability queries from a single geometry record, which a printer DC supplies itself and
// which is built here from the host's screen size for other kinds of DC. A handle that finds no DC
// and an index without a case both give 0.
gdi::DeviceGeometry screen_geometry() {
    gdi::DeviceGeometry g;
    g.width = host::screen_width, g.height = host::screen_height;
    g.dpi_x = g.dpi_y = 96;
    return g;
}

// Integer form of pixels / dpi * 25.4, truncated: 800 pixels at 96 dpi give 203200 / 960 = 211. A
// dpi of zero or less gives 0 instead of dividing by zero.
int millimetres(int pixels, int dpi) { return dpi > 0 ? pixels * 254 / (dpi * 10) : 0; }

}  // namespace

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc) return 0;
    const bool printer = dc->kind == gdi::DeviceContext::Kind::Printer;
    const gdi::DeviceGeometry d = printer ? dc->printer->geometry : screen_geometry();
    switch (index) {
        case DRIVERVERSION: return 0x4000;
        case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
        case HORZRES: return d.width;
        case VERTRES: return d.height;
        case HORZSIZE: return millimetres(d.width, d.dpi_x);
        case VERTSIZE: return millimetres(d.height, d.dpi_y);
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB | RC_DIBTODEV;
        case LOGPIXELSX: return d.dpi_x;
        case LOGPIXELSY: return d.dpi_y;
        case PHYSICALWIDTH: return d.physical_width;
        case PHYSICALHEIGHT: return d.physical_height;
        case PHYSICALOFFSETX: return d.offset_x;
        case PHYSICALOFFSETY: return d.offset_y;
        default: return 0;
    }
}
