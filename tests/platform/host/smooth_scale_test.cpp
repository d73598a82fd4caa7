// The smooth scaler of the SDL host: at the screen's own size it copies the screen, a
// plain colour stays that colour at any size, values between two pixels are mixed, and
// any rectangle of it is the same as in a whole scaling.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "host/sdl/smooth_scale.h"

namespace {

std::vector<uint32_t> scaled(const std::vector<uint32_t>& screen, int width, int height, int top, int bottom) {
    std::vector<uint32_t> out(size_t(width) * height, 0xDEADBEEF);
    host::sdl::SmoothScale(width, height).area(screen.data(), 800, out.data(), width, 0, top, width, bottom);
    return out;
}

std::vector<uint32_t> pattern() {
    std::vector<uint32_t> screen(800 * 600);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint32_t(i * 2654435761u) & 0x00FFFFFF;
    return screen;
}

uint64_t hash(const std::vector<uint32_t>& pixels) {
    uint64_t h = 14695981039346656037u;
    for (uint32_t pixel : pixels) h = (h ^ pixel) * 1099511628211u;
    return h;
}

// The pixels at each size, pinned by a hash of the whole scaling: a faster scaler must
// give exactly these (the screenshots of the program do not change).
TEST(SmoothScale, the_whole_screen_scales_to_the_same_pixels_as_before) {
    const std::vector<uint32_t> screen = pattern();
    const struct {
        int width, height;
        uint64_t hash;
    } cases[] = {{1024, 768, 8326345923717083539u},
                 {1440, 1080, 16744649574548982861u},
                 {1366, 768, 4089626928210708570u},
                 {640, 480, 16471956224053607381u},
                 {2880, 2160, 17167356526860927460u},
                 {801, 601, 15331377231631555614u}};
    for (const auto& c : cases)
        EXPECT_EQ(hash(scaled(screen, c.width, c.height, 0, c.height)), c.hash) << c.width << "x" << c.height;
}

TEST(SmoothScale, at_the_screens_own_size_it_copies_the_screen) {
    std::vector<uint32_t> screen = pattern();
    EXPECT_EQ(scaled(screen, 800, 600, 0, 600), screen);
}

TEST(SmoothScale, a_plain_colour_stays_that_colour_at_every_size) {
    std::vector<uint32_t> screen(800 * 600, 0x00C08040);
    for (auto [w, h] : {std::pair{1024, 768}, {1440, 1080}, {640, 480}, {2880, 2160}})
        for (uint32_t pixel : scaled(screen, w, h, 0, h)) ASSERT_EQ(pixel, 0x00C08040u) << w << "x" << h;
}

TEST(SmoothScale, a_pixel_between_black_and_white_columns_is_grey) {
    std::vector<uint32_t> screen(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 400; x < 800; ++x) screen[size_t(y) * 800 + x] = 0x00FFFFFF;
    std::vector<uint32_t> out = scaled(screen, 1600, 1200, 0, 1200);  // twice: column 799 samples x = 399.25
    uint32_t grey = out[600 * 1600 + 799] & 0xFF;
    EXPECT_GT(grey, 0x30u);
    EXPECT_LT(grey, 0x50u);
    EXPECT_EQ(out[600 * 1600 + 790], 0u);
    EXPECT_EQ(out[600 * 1600 + 810], 0x00FFFFFFu);
}

TEST(SmoothScale, a_band_of_rows_equals_the_same_rows_of_a_whole_scaling) {
    std::vector<uint32_t> screen = pattern();
    std::vector<uint32_t> whole = scaled(screen, 1024, 768, 0, 768);
    host::sdl::SmoothScale scale(1024, 768);
    int top = 0, bottom = 0;
    scale.target_rows(101, 207, top, bottom);
    EXPECT_LE(top, 129);  // 101 * 1.28
    EXPECT_GE(bottom, 265);  // 207 * 1.28
    std::vector<uint32_t> band(whole.size(), 0xDEADBEEF);
    scale.area(screen.data(), 800, band.data(), 1024, 0, top, 1024, bottom);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 1024; ++x) ASSERT_EQ(band[size_t(y) * 1024 + x], whole[size_t(y) * 1024 + x]) << x << "," << y;
    EXPECT_EQ(band[size_t(top - 1) * 1024], 0xDEADBEEFu) << "rows outside the band stay untouched";
}

// The screen rectangles a present redraws, at sizes that scale up and down: every target
// pixel a change inside the rectangle can alter lies in the target rectangle it reaches,
// which comes out as in the whole scaling, and nothing beyond it is written.
TEST(SmoothScale, a_changed_rectangle_redraws_every_pixel_it_alters_as_a_whole_scaling_would) {
    const std::vector<uint32_t> screen = pattern();
    for (auto [w, h] : {std::pair{1024, 768}, {1440, 1080}, {640, 480}}) {
        host::sdl::SmoothScale scale(w, h);
        for (auto [x, y, aw, ah] : {std::array{0, 0, 16, 8}, {784, 592, 16, 8}, {333, 101, 17, 9}, {799, 300, 1, 1},
                                    {400, 599, 3, 1}, {101, 77, 5, 2}}) {
            std::vector<uint32_t> changed = screen;
            for (int sy = y; sy < y + ah; ++sy)
                for (int sx = x; sx < x + aw; ++sx) changed[size_t(sy) * 800 + sx] ^= 0x00FFFFFF;
            const std::vector<uint32_t> before = scaled(screen, w, h, 0, h), after = scaled(changed, w, h, 0, h);
            int left = 0, top = 0, right = 0, bottom = 0;
            scale.target_columns(x, x + aw, left, right);
            scale.target_rows(y, y + ah, top, bottom);
            std::vector<uint32_t> redrawn = before;
            scale.area(changed.data(), 800, redrawn.data(), w, left, top, right, bottom);
            ASSERT_EQ(redrawn, after) << w << "x" << h << ", screen rectangle at " << x << "," << y;
            std::vector<uint32_t> alone(before.size(), 0xDEADBEEF);
            scale.area(changed.data(), 800, alone.data(), w, left, top, right, bottom);
            for (int ty = 0; ty < h; ++ty)
                for (int tx = 0; tx < w; ++tx)
                    if (tx < left || tx >= right || ty < top || ty >= bottom)
                        ASSERT_EQ(alone[size_t(ty) * w + tx], 0xDEADBEEFu) << "written outside, at " << tx << "," << ty;
        }
    }
}

}  // namespace
