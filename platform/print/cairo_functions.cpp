// The cairo functions that make a printed page's PDF, from libcairo opened at the first
// of them (lazy_library.h): a run that never prints does not load it.
#include <cairo-pdf.h>
#include <cairo.h>

#include "kernel/lazy_library.h"

#include "print/print_libraries.h"

// Binds the cairo calls of printing to one lazily opened libcairo handle, under the names and
// signatures that cairo's own headers declare, so the page writer calls them like ordinary
// functions. The handle is constant-initialised, so it is ready before the constructors of other
// static objects run and doesn't depend on their order. PrintDlgA asks this same object whether it
// is available before it lists printers, and acts as if there were none when it isn't.
constinit kernel::LazyLibrary print::cairo(MELLOWTINT_CAIRO_SONAME, "printing");
using print::cairo;

// An entry gives the parameters twice, typed and as bare names, because a macro can't pick the
// names out of a typed list; the parentheses keep the commas inside one macro argument. Both lists
// must run in the same order: (cr, sy, sx) for cairo_scale would still compile, as both are
// doubles, but would swap the axes.
LAZY_FUNCTION(cairo, cairo_t*, cairo_create, (cairo_surface_t* target), (target))
LAZY_FUNCTION(cairo, void, cairo_destroy, (cairo_t* cr), (cr))
LAZY_FUNCTION(cairo, void, cairo_fill, (cairo_t* cr), (cr))
LAZY_FUNCTION(cairo, cairo_pattern_t*, cairo_get_source, (cairo_t* cr), (cr))
LAZY_FUNCTION(cairo, cairo_surface_t*, cairo_image_surface_create_for_data,
              (unsigned char* data, cairo_format_t format, int width, int height, int stride),
              (data, format, width, height, stride))
LAZY_FUNCTION(cairo, void, cairo_pattern_set_filter, (cairo_pattern_t* pattern, cairo_filter_t filter), (pattern, filter))
LAZY_FUNCTION(cairo, cairo_surface_t*, cairo_pdf_surface_create_for_stream,
              (cairo_write_func_t write_func, void* closure, double width_in_points, double height_in_points),
              (write_func, closure, width_in_points, height_in_points))
LAZY_FUNCTION(cairo, void, cairo_pdf_surface_set_size,
              (cairo_surface_t* surface, double width_in_points, double height_in_points),
              (surface, width_in_points, height_in_points))
LAZY_FUNCTION(cairo, void, cairo_rectangle, (cairo_t* cr, double x, double y, double width, double height),
              (cr, x, y, width, height))
LAZY_FUNCTION(cairo, void, cairo_scale, (cairo_t* cr, double sx, double sy), (cr, sx, sy))
LAZY_FUNCTION(cairo, void, cairo_set_source_surface, (cairo_t* cr, cairo_surface_t* surface, double x, double y),
              (cr, surface, x, y))
LAZY_FUNCTION(cairo, void, cairo_show_page, (cairo_t* cr), (cr))
LAZY_FUNCTION(cairo, cairo_status_t, cairo_status, (cairo_t* cr), (cr))
LAZY_FUNCTION(cairo, void, cairo_surface_destroy, (cairo_surface_t* surface), (surface))
LAZY_FUNCTION(cairo, void, cairo_surface_finish, (cairo_surface_t* surface), (surface))
LAZY_FUNCTION(cairo, cairo_status_t, cairo_surface_status, (cairo_surface_t* surface), (surface))
LAZY_FUNCTION(cairo, void, cairo_translate, (cairo_t* cr, double tx, double ty), (cr, tx, ty))
