// Shapes with pens and brushes: which pixels FillRect, FrameRect, Rectangle, Ellipse
// and Polygon cover, with and without an outline, in both fill modes.
#include <gtest/gtest.h>

#include "memory_dc.h"

using Picture = std::vector<std::string>;

namespace {

// Selects a pen and a brush for one test and puts the old ones back.
class Tools {
public:
    Tools(HDC dc, HGDIOBJ pen, HGDIOBJ brush) : dc_(dc) {
        // SelectObject returns the object it replaces. The old pen and brush are kept only to be
        // put back; the new ones stay the caller's to delete.
        old_pen_ = SelectObject(dc, pen);
        old_brush_ = SelectObject(dc, brush);
    }
    // Deletes nothing. A Tools is declared after the MemoryDc it draws on, so it is destroyed
    // first.
    ~Tools() {
        SelectObject(dc_, old_pen_);
        SelectObject(dc_, old_brush_);
    }

private:
    HDC dc_;
    HGDIOBJ old_pen_, old_brush_;
};

}  // namespace

TEST(FillRect, covers_left_and_top_edges_but_not_right_and_bottom) {
    MemoryDc dest(5, 4);
    HBRUSH red = CreateSolidBrush(kRed);
    // Columns 1 to 3 and rows 1 to 2 fill, 3 x 2 pixels.
    RECT r{1, 1, 4, 3};
    EXPECT_EQ(FillRect(dest.dc(), &r, red), 1);
    // Only pixel (0, 0) of this rectangle lies on the bitmap; the rest is clipped away.
    RECT outside{-3, -3, 1, 1};
    FillRect(dest.dc(), &outside, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"#....", ".rrr.", ".rrr.", "....."}));
    DeleteObject(red);
}

TEST(FrameRect, draws_a_one_pixel_border_inside_the_rectangle) {
    MemoryDc dest(5, 4);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT r{0, 0, 4, 3};
    // The border takes columns 0 to 3 and rows 0 to 2, so only pixels (1, 1) and (2, 1) inside it
    // stay unpainted.
    FrameRect(dest.dc(), &r, red);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"rrrr.", "r..r.", "rrrr.", "....."}));
    DeleteObject(red);
}

TEST(Rectangle, outlines_with_the_pen_and_fills_with_the_brush) {
    HBRUSH red = CreateSolidBrush(kRed);
    struct Case {
        const char* name;
        HGDIOBJ pen, brush;
        Picture expected;
    } cases[] = {
        {"pen and brush", GetStockObject(BLACK_PEN), red, {"......", ".####.", ".#rr#.", ".####.", "......"}},
        {"no pen: one pixel smaller", GetStockObject(NULL_PEN), red, {"......", ".rrr..", ".rrr..", "......", "......"}},
        {"no brush", GetStockObject(BLACK_PEN), GetStockObject(NULL_BRUSH), {"......", ".####.", ".#..#.", ".####.", "......"}},
    };
    for (const Case& c : cases) {
        // Each case draws on a new bitmap, and its Tools ends with the pass, so the red brush is
        // out of every DC when it is deleted after the loop.
        MemoryDc dest(6, 5);
        Tools tools(dest.dc(), c.pen, c.brush);
        // With a pen the shape covers columns 1 to 4 and rows 1 to 3; with NULL_PEN it ends at
        // column 3 and row 2.
        EXPECT_TRUE(Rectangle(dest.dc(), 1, 1, 5, 4));
        EXPECT_EQ(dest.Picture(kLegend), c.expected) << c.name;
    }
    DeleteObject(red);
}

TEST(Ellipse, fills_the_pixels_whose_centres_lie_inside_and_outlines_its_edge) {
    MemoryDc dest(5, 5);
    HBRUSH red = CreateSolidBrush(kRed);
    Tools tools(dest.dc(), GetStockObject(BLACK_PEN), red);
    Ellipse(dest.dc(), 0, 0, 5, 5);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{".###.", "#rrr#", "#rrr#", "#rrr#", ".###."}));
    // The Tools still has the red brush selected, and GDI does not delete a brush that is selected
    // in a DC, so a stock brush takes its place first.
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Polygon, with_black_pen_and_brush_covers_its_corner_points_inclusively) {
    // The print frame: (0, 0) - (465, 332) gives 466 x 333 pixels; here (0, 0) - (4, 2).
    MemoryDc dest(6, 4);
    Tools tools(dest.dc(), GetStockObject(BLACK_PEN), GetStockObject(BLACK_BRUSH));
    // Polygon draws the closing edge from the last point to the first itself. The pen paints the
    // corner (4, 2) too, which gives 5 x 3 pixels.
    const POINT frame[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    EXPECT_TRUE(Polygon(dest.dc(), frame, 4));
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"#####.", "#####.", "#####.", "......"}));
}

TEST(Polygon, outlines_with_the_pen_over_the_brush_fill) {
    MemoryDc dest(6, 6);
    HBRUSH red = CreateSolidBrush(kRed);
    Tools tools(dest.dc(), GetStockObject(BLACK_PEN), red);
    const POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    Polygon(dest.dc(), square, 4);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"#####.", "#rrr#.", "#rrr#.", "#rrr#.", "#####.", "......"}));
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Polygon, without_a_pen_fills_left_and_top_edges_only) {
    MemoryDc dest(5, 5);
    HBRUSH red = CreateSolidBrush(kRed);
    Tools tools(dest.dc(), GetStockObject(NULL_PEN), red);
    // Without an outline only the pixels with x + y < 4 fill: four in row 0, one in row 3, none in
    // row 4.
    const POINT triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    Polygon(dest.dc(), triangle, 3);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"rrrr.", "rrr..", "rr...", "r....", "....."}));
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Polygon, alternate_mode_leaves_a_hole_that_winding_mode_fills) {
    // An outer and an inner square traced the same way round, joined at a corner.
    const POINT shape[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
    HBRUSH red = CreateSolidBrush(kRed);
    struct Case {
        int mode;
        Picture expected;
    } cases[] = {
        {ALTERNATE, {"rrrrrr", "rrrrrr", "rr..rr", "rr..rr", "rrrrrr", "rrrrrr"}},
        {WINDING, {"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"}},
    };
    for (const Case& c : cases) {
        MemoryDc dest(6, 6);
        Tools tools(dest.dc(), GetStockObject(NULL_PEN), red);
        SetPolyFillMode(dest.dc(), c.mode);
        // A ray from the inner square crosses two edges, an even number, so ALTERNATE leaves
        // pixels 2 and 3 of rows 2 and 3 empty. Both edges run the same way, so the winding number
        // is 2 and WINDING fills them. The closing edge runs back along the join and encloses
        // nothing.
        Polygon(dest.dc(), shape, 10);
        EXPECT_EQ(dest.Picture(kLegend), c.expected) << c.mode;
    }
    DeleteObject(red);
}

TEST(LineTo, draws_from_the_current_position_up_to_the_end_point) {
    MemoryDc dest(4, 4);
    MoveToEx(dest.dc(), 0, 0, nullptr);
    LineTo(dest.dc(), 3, 3);
    // The first line left the position at (3, 3) without painting it. This one starts there,
    // paints rows 3 to 1 of column 3 and leaves out (3, 0).
    LineTo(dest.dc(), 3, 0);
    EXPECT_EQ(dest.Picture(kLegend), (Picture{"#...", ".#.#", "..##", "...#"}));
}
