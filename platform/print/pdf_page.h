// One page of a printer DC's raster into a cairo PDF surface, one device pixel per image
// pixel (no smoothing), so the page's pixels keep their sharp blocks.
#pragma once

#include <cairo.h>

#include <functional>

#include "gdi/dc.h"

namespace print {

// Paints the page's non-white bands at the printable area's place on a sheet of the given
// size in points, and ends the PDF page. `go_on` is asked after each band; false stops.
// False on any failure.
bool write_pdf_page(cairo_surface_t* pdf, gdi::PrinterPage& page, const gdi::DeviceGeometry& geometry, double width,
                    double height, const std::function<bool()>& go_on);

}  // namespace print
