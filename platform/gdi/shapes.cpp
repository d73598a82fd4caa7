// Filled and outlined shapes with the DC's pen and brush. Outlines are one pixel wide
// per pen-width unit; polygons are filled by scan lines sampled at whole pixel
// coordinates (left and top edges inside, right and bottom edges outside).
// Implements: FillRect, FrameRect, Rectangle, Ellipse, Polygon (ALTERNATE, WINDING),
// MoveToEx, LineTo. Brushes may also be system colour indices plus one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/object.h"
#include "gdi/raster.h"

namespace gdi {
namespace {

// The classic system colours, for brushes given as (HBRUSH)(COLOR_xxx + 1).
bool system_colour_brush(HBRUSH hbr, uint32_t& rgb) {
    static constexpr uint32_t colours[] = {
        0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF,
        0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0,
        0xFFFFFF, 0x000000, 0xC0C0C0, 0x000000, 0xFFFFE1};
    auto index = reinterpret_cast<uintptr_t>(hbr);
    // The handle's value is the colour index plus one, so COLOR_WINDOW (5) arrives as 6 and reads
    // colours[5], white. Zero is a null handle, not a colour.
    if (index == 0 || index > std::size(colours)) return false;
    rgb = colours[index - 1];
    return true;
}

// Real brush objects are looked up before colour indices. False means either a hollow brush or an
// unknown handle; FillRect and FrameRect look the brush up again to tell the two apart.
bool brush_colour(HBRUSH hbr, uint32_t& rgb) {
    if (Brush* brush = find_brush(hbr)) {
        rgb = brush->rgb;
        return !brush->hollow;
    }
    return system_colour_brush(hbr, rgb);
}

struct Tools {
    Target target;
    Pen* pen = nullptr;      // null: no outline
    Brush* brush = nullptr;  // null: no fill
    DeviceContext* dc = nullptr;
};

// Null pens and hollow brushes become null pointers here, so the shapes need just one test per
// tool. False means there is nothing to draw on, and `tools` must not be used.
bool tools_of(HDC hdc, Tools& tools) {
    if (!resolve_target(hdc, tools.target)) return false;
    tools.dc = find_dc(hdc);
    tools.pen = find_pen(tools.dc->state.pen);
    if (tools.pen && tools.pen->null) tools.pen = nullptr;
    tools.brush = find_brush(tools.dc->state.brush);
    if (tools.brush && tools.brush->hollow) tools.brush = nullptr;
    return true;
}

// Collects the drawn area so that one mark covers a whole shape.
struct Plotter {
    // Held by reference: the target must outlive the plotter.
    const Target& t;
    RECT drawn{0, 0, 0, 0};

    void span(int y, int x0, int x1, uint32_t rgb) {  // logical, [x0, x1)
        RECT r = to_surface(t, x0, y, x1, y + 1);
        // A span clipped away entirely must not widen the marked area.
        if (empty(r)) return;
        std::fill_n(pixel_at(t, r.left, r.top), r.right - r.left, rgb);
        // The first span replaces the empty rectangle; a plain union would stretch the area to the
        // surface's corner at (0, 0).
        drawn = empty(drawn) ? r : RECT{std::min(drawn.left, r.left), std::min(drawn.top, r.top),
                                        std::max(drawn.right, r.right), std::max(drawn.bottom, r.bottom)};
    }
    void dot(int x, int y, int width, uint32_t rgb) {
        // An odd width is centred on the point, and an even one has its extra pixel to the right
        // and below: width 3 covers -1 to +1, width 2 covers 0 to +1.
        int half = (width - 1) / 2;
        for (int row = y - half; row < y - half + width; ++row) span(row, x - half, x - half + width, rgb);
    }
    // Bresenham from (x0, y0) up to, not including, (x1, y1).
    void line(int x0, int y0, int x1, int y1, int width, uint32_t rgb) {
        // `dy` is kept negative, so one error term serves both axes and every slope.
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        int step_x = x0 < x1 ? 1 : -1, step_y = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        while (x0 != x1 || y0 != y1) {
            dot(x0, y0, width, rgb);
            // Both tests use the error from before either step, so a diagonal move can happen in
            // one pass. From (0, 0) to (3, 1) the dots fall on (0, 0), (1, 0) and (2, 1).
            int e2 = 2 * error;
            if (e2 >= dy) error += dy, x0 += step_x;
            if (e2 <= dx) error += dx, y0 += step_y;
        }
    }
    void finish() { touched(t, drawn); }
};

// Finds where each scan line crosses the edges, sorts the crossings by x, and fills the stretches
// between neighbours that the fill mode calls inside. Needs at least one point.
void fill_polygon(Plotter& plot, const POINT* pts, int count, bool winding, uint32_t rgb) {
    LONG top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < count; ++i) top = std::min(top, pts[i].y), bottom = std::max(bottom, pts[i].y);
    // The clip is moved into logical coordinates, so rows of a large polygon that lie outside it
    // are not scanned.
    top = std::max<LONG>(top, plot.t.clip.top - plot.t.origin_y);
    bottom = std::min<LONG>(bottom, plot.t.clip.bottom - plot.t.origin_y);
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (LONG y = top; y < bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            POINT a = pts[i], b = pts[(i + 1) % count];
            if (a.y == b.y) continue;
            // Read before the swap below, which puts the upper end first and loses which way the
            // edge ran.
            int direction = a.y < b.y ? 1 : -1;
            if (a.y > b.y) std::swap(a, b);
            // The lower end is left out, so a vertex shared by an edge over rows 0 to 5 and one
            // over 5 to 9 counts once on row 5. Counting it twice would upset the inside test.
            if (y < a.y || y >= b.y) continue;
            // The edge from (0, 0) to (10, 4) crosses row 1 at 0 + 1 * 10 / 4 = 2.5.
            crossings.push_back({a.x + double(y - a.y) * (b.x - a.x) / double(b.y - a.y), direction});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int inside = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            inside += winding ? crossings[i].direction : 1;
            // Where two loops in the same direction overlap, the count is 2: WINDING fills there,
            // ALTERNATE does not.
            bool filled = winding ? inside != 0 : (inside % 2) == 1;
            // Rounding both ends up keeps pixels from the left crossing up to, not including, the
            // right one: crossings at 2.5 and 6.0 fill 3, 4 and 5. Polygons sharing an edge thus
            // neither overlap nor leave a gap.
            if (filled)
                plot.span(int(y), int(std::ceil(crossings[i].x)), int(std::ceil(crossings[i + 1].x)), rgb);
        }
    }
}

}  // namespace
}  // namespace gdi

using namespace gdi;

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    Target t;
    uint32_t rgb = 0;
    if (!lprc || !resolve_target(hDC, t)) return 0;
    if (!brush_colour(hbr, rgb)) return find_brush(hbr) ? 1 : 0;  // a hollow brush paints nothing
    fill_surface(t, to_surface(t, lprc->left, lprc->top, lprc->right, lprc->bottom), rgb);
    return 1;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    Target t;
    uint32_t rgb = 0;
    if (!lprc || !resolve_target(hDC, t)) return 0;
    if (!brush_colour(hbr, rgb)) return find_brush(hbr) ? 1 : 0;
    const RECT& r = *lprc;
    // An empty rectangle counts as success; the strips below would otherwise fall outside it,
    // since right - 1 lies left of `left`.
    if (r.right <= r.left || r.bottom <= r.top) return 1;
    // Four strips one unit wide, all inside the rectangle. They overlap at the corners, which is
    // harmless with one solid colour.
    fill_surface(t, to_surface(t, r.left, r.top, r.right, r.top + 1), rgb);
    fill_surface(t, to_surface(t, r.left, r.bottom - 1, r.right, r.bottom), rgb);
    fill_surface(t, to_surface(t, r.left, r.top, r.left + 1, r.bottom), rgb);
    fill_surface(t, to_surface(t, r.right - 1, r.top, r.right, r.bottom), rgb);
    return 1;
}

// The outline takes the pixels left..right-1 and top..bottom-1; without a pen the fill
// covers that same box less its right column and bottom row, as on the platform.
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Tools tools;
    if (!tools_of(hdc, tools)) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    Plotter plot{tools.target};
    if (tools.brush) {
        // For a box from 0 to 10, the fill covers 1 to 8 inside a pen's outline and 0 to 8 without
        // a pen.
        int inset = tools.pen ? 1 : 0;
        for (int y = top + inset; y < bottom - 1; ++y) plot.span(y, left + inset, right - 1, tools.brush->rgb);
    }
    if (tools.pen && right > left && bottom > top) {
        POINT corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        // Each line leaves out its end point, which the next side then draws as its start.
        for (int i = 0; i < 4; ++i) {
            POINT a = corners[i], b = corners[(i + 1) % 4];
            plot.line(a.x, a.y, b.x, b.y, tools.pen->width, tools.pen->rgb);
        }
        // In a box of one pixel all four sides have no length and draw nothing; this dot supplies
        // the pixel.
        plot.dot(left, bottom - 1, tools.pen->width, tools.pen->rgb);
    }
    plot.finish();
    return TRUE;
}

// Pixels whose centres lie inside the inscribed ellipse are filled; those of them with a
// neighbour outside form the outline.
BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    Tools tools;
    if (!tools_of(hdc, tools)) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0, rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    // Leaves before `inside` would divide by a zero radius.
    if (rx <= 0 || ry <= 0) return TRUE;
    auto inside = [&](int x, int y) {
        // The 0.5 moves from the pixel's corner to its centre: in a box from 0 to 4, pixel 0 gives
        // u = (0.5 - 2) / 2 = -0.75.
        double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        return u * u + v * v <= 1.0;
    };
    Plotter plot{tools.target};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!inside(x, y)) continue;
            // Neighbours beyond the box need no special case, as the formula puts them outside.
            // The outline is one pixel thick here whatever the pen's width.
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            // Without a pen, edge pixels go to the brush, so the fill reaches the rim.
            if (edge && tools.pen) plot.span(y, x, x + 1, tools.pen->rgb);
            else if (tools.brush) plot.span(y, x, x + 1, tools.brush->rgb);
        }
    }
    plot.finish();
    return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
    Tools tools;
    // Two points are accepted: the fill finds two equal crossings and paints nothing, and the pen
    // draws the line between them.
    if (!apt || cpt < 2 || !tools_of(hdc, tools)) return FALSE;
    Plotter plot{tools.target};
    // Filled first, so that the outline lies on top.
    if (tools.brush) fill_polygon(plot, apt, cpt, tools.dc->state.poly_fill_mode == WINDING, tools.brush->rgb);
    if (tools.pen)
        for (int i = 0; i < cpt; ++i) {
            // The modulo joins the last point to the first, closing the shape.
            POINT a = apt[i], b = apt[(i + 1) % cpt];
            plot.line(a.x, a.y, b.x, b.y, tools.pen->width, tools.pen->rgb);
        }
    plot.finish();
    return TRUE;
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return FALSE;
    // The old position is handed out before it is overwritten.
    if (lppt) *lppt = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    Tools tools;
    if (!tools_of(hdc, tools)) return FALSE;
    POINT from = tools.dc->state.position;
    if (tools.pen) {
        Plotter plot{tools.target};
        // The end pixel is left out, so in a chain of LineTo calls each joint is drawn as the
        // start of the next line.
        plot.line(from.x, from.y, x, y, tools.pen->width, tools.pen->rgb);
        plot.finish();
    }
    // The position moves even when there is no pen to draw with.
    tools.dc->state.position = POINT{x, y};
    return TRUE;
}
