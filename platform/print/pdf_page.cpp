// Writes a printer page into the PDF in bands of rows, each an image surface over the
// raster itself (no copy). Bands that nothing was drawn on, or that are all white, are
// left out: the paper is white.
// Each band reaches two rows into the next one, which is painted over it: a renderer that
// softens the edges of images then blends a band's edge with the same pixels beneath,
// instead of with the paper, and no seams show between bands.
#include "print/pdf_page.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <vector>

namespace print {
namespace {

constexpr int band_rows = 64;
constexpr int overlap_rows = 2;
constexpr uint32_t white = 0xFFFFFF;

bool all_white(const uint32_t* pixels, size_t count) {
    return std::all_of(pixels, pixels + count, [](uint32_t p) { return (p & white) == white; });
}

// Which bands had anything drawn on them, before their overlaps are made white.
std::vector<bool> drawn_bands(const gdi::PrinterPage& page) {
    std::vector<bool> drawn(size_t(page.height + band_rows - 1) / band_rows, false);
    for (int y = 0; y < page.height; ++y)
        if (page.row_prepared(y)) drawn[size_t(y / band_rows)] = true;
    return drawn;
}

}  // namespace

bool write_pdf_page(cairo_surface_t* pdf, gdi::PrinterPage& page, const gdi::DeviceGeometry& g, double width,
                    double height, const std::function<bool()>& go_on) {
    cairo_pdf_surface_set_size(pdf, width, height);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 72.0 / g.dpi_x, 72.0 / g.dpi_y);
    cairo_translate(cr, g.offset_x, g.offset_y);
    std::vector<cairo_surface_t*> bands;  // kept until the page is written
    const std::vector<bool> drawn = drawn_bands(page);
    bool going = true;
    for (int top = 0; top < page.height && going; top += band_rows) {
        const int rows = std::min(band_rows + overlap_rows, page.height - top);
        if (!drawn[size_t(top / band_rows)]) continue;
        page.prepare_rows(top, top + rows);
        const uint32_t* first = page.pixels + size_t(top) * page.width;
        if (all_white(first, size_t(rows) * page.width)) continue;
        auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(first));
        cairo_surface_t* band =
            cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, page.width, rows, page.width * 4);
        bands.push_back(band);
        cairo_set_source_surface(cr, band, 0, top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, top, page.width, rows);
        cairo_fill(cr);
        going = go_on();
    }
    if (going) cairo_show_page(cr);
    bool ok = going && cairo_status(cr) == CAIRO_STATUS_SUCCESS && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    for (cairo_surface_t* band : bands) cairo_surface_destroy(band);
    return ok;
}

}  // namespace print
