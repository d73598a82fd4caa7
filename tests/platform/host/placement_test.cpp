// Placement of the 800 x 600 screen in host windows of common display sizes: whole-number
// scales where they fill at least 80 % of the height, the exact factor with smoothing
// elsewhere, centred; a click at any window pixel maps back to the screen pixel shown there.
#include <gtest/gtest.h>

#include <string>

#include "host/sdl/placement.h"

namespace {

using host::sdl::Placement;

struct PlacementCase {
    int window_width, window_height;
    Placement expected;
};

class Placements : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placements, the_screen_is_scaled_and_centred_by_the_rule) {
    const PlacementCase& c = GetParam();
    Placement p = host::sdl::place_screen(c.window_width, c.window_height);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
    EXPECT_EQ(p.smooth, c.expected.smooth);
}

TEST_P(Placements, the_corners_of_the_shown_screen_map_to_the_screen_corners) {
    Placement p = host::sdl::place_screen(GetParam().window_width, GetParam().window_height);
    int sx = -1, sy = -1;
    host::sdl::window_to_screen(p, p.x, p.y, sx, sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    host::sdl::window_to_screen(p, p.x + p.width - 1, p.y + p.height - 1, sx, sy);
    EXPECT_EQ(sx, 799);
    EXPECT_EQ(sy, 599);
    host::sdl::window_to_screen(p, 0, 0, sx, sy);  // on the border: clamped
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
}

INSTANTIATE_TEST_SUITE_P(
    DisplaySizes, Placements,
    ::testing::Values(PlacementCase{800, 600, {0, 0, 800, 600, false}},
                      PlacementCase{1024, 768, {0, 0, 1024, 768, true}},     // 1 x fills 78 %
                      PlacementCase{1280, 720, {240, 60, 800, 600, false}},  // 1 x fills 83 %
                      PlacementCase{1920, 1080, {240, 0, 1440, 1080, true}},
                      PlacementCase{2560, 1440, {480, 120, 1600, 1200, false}},
                      PlacementCase{3840, 2160, {720, 180, 2400, 1800, false}},
                      PlacementCase{640, 600, {0, 60, 640, 480, true}}),  // a window narrower than the screen
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        return std::to_string(info.param.window_width) + "x" + std::to_string(info.param.window_height);
    });

TEST(Placement, a_whole_number_scale_maps_each_block_of_window_pixels_to_one_screen_pixel) {
    Placement p = host::sdl::place_screen(3840, 2160);  // 3 x at (720, 180)
    for (int wx = 720; wx < 720 + 3 * 800; ++wx) {
        int sx = 0, sy = 0;
        host::sdl::window_to_screen(p, wx, 180, sx, sy);
        ASSERT_EQ(sx, (wx - 720) / 3) << "window x " << wx;
    }
}

TEST(Placement, an_exact_factor_maps_each_window_pixel_to_the_screen_pixel_under_its_centre) {
    Placement p = host::sdl::place_screen(1920, 1080);  // 1.8 x at (240, 0)
    struct Point { int window, screen; };
    for (Point point : {Point{240, 0}, Point{241, 0}, Point{242, 1}, Point{244, 2}, Point{1679, 799}}) {
        int sx = 0, sy = 0;
        host::sdl::window_to_screen(p, point.window, 0, sx, sy);
        EXPECT_EQ(sx, point.screen) << "window x " << point.window;
    }
}

}  // namespace
