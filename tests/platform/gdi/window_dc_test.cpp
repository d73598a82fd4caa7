// Window DCs on the headless host: drawing lands on the screen at the window's place,
// clipped to the window and its parent, to the paint area of BeginPaint, and nowhere
// for a hidden window or a released DC. An 8-bit page copied 1:1 again and again, as the
// fill and the clear do, shows exactly the page through its colour table whatever was
// drawn over it in between, and marks only the tiles whose pixels it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gdi/screen.h"
#include "headless.h"
#include "kernel/clock.h"
#include "win32.h"

namespace {

constexpr uint32_t kRedPixel = 0xFF0000, kBluePixel = 0x0000FF, kGreenPixel = 0x00FF00;

class WindowDcTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "WindowDcTest";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "WindowDcTest", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        child = CreateWindowExA(0, "WindowDcTest", "", WS_CHILD | WS_VISIBLE, 180, 90, 50, 50, parent, nullptr,
                                wc.hInstance, nullptr);
        ASSERT_NE(child, nullptr);
        Fill(parent, RGB(255, 0, 0), RECT{-50, -50, 400, 400});
    }
    void TearDown() override {
        DestroyWindow(parent);
        headless::reset();
    }

    static void Fill(HWND hwnd, COLORREF colour, RECT area) {
        HDC dc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
    }
    static uint32_t Shown(int x, int y) {
        gdi::present_screen_when_due(kernel::monotonic_us());
        return headless::pixel(x, y);
    }

    HWND parent = nullptr, child = nullptr;
};

// An 8-bit page (68 x 46 unless asked, rows with no padding), bottom-up unless asked,
// with a colour table of its own, drawn 1:1 at (10, 10) of a window, which is (110, 60)
// on the screen.
struct PageCopy {
    static constexpr int kHeight = 46, kLeft = 110, kTop = 60;
    int width = 68;
    bool top_down = false;
    struct Info {
        BITMAPINFOHEADER header{};
        RGBQUAD colours[256]{};
    } info;
    std::vector<BYTE> page;

    explicit PageCopy(int page_width = 68) : width(page_width), page(size_t(page_width) * kHeight) {
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = kHeight;
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        info.header.biCompression = BI_RGB;
        for (int i = 0; i < 256; ++i) info.colours[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
        for (size_t i = 0; i < page.size(); ++i) page[i] = BYTE(i * 31 % 251);
    }
    // Turns the same picture top-down (its rows then lie top row first).
    void MakeTopDown() {
        std::vector<BYTE> flipped(page.size());
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&At(0, y), width, &flipped[size_t(y) * width]);
        page = flipped;
        top_down = true;
        info.header.biHeight = -kHeight;
    }
    BYTE& At(int x, int y) { return page[size_t(top_down ? y : kHeight - 1 - y) * width + x]; }
    uint32_t Expected(int x, int y) {
        const RGBQUAD& c = info.colours[At(x, y)];
        return uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
    }
    // Draws the page and presents the screen.
    void Draw(HWND hwnd) {
        HDC dc = GetDC(hwnd);
        StretchDIBits(dc, 10, 10, width, kHeight, 0, 0, width, kHeight, page.data(),
                      reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
        ReleaseDC(hwnd, dc);
        headless::set_refresh_rate(0);  // the look below presents
        gdi::present_screen_when_due(kernel::monotonic_us());
    }
    void ExpectShown() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(headless::pixel(kLeft + x, kTop + y), Expected(x, y)) << "page pixel " << x << "," << y;
    }
};

}  // namespace

TEST_F(WindowDcTest, draws_at_the_window_position_clipped_to_the_window) {
    EXPECT_EQ(Shown(100, 50), kRedPixel);
    EXPECT_EQ(Shown(299, 149), kRedPixel);
    EXPECT_NE(Shown(99, 50), kRedPixel);
    EXPECT_NE(Shown(300, 149), kRedPixel);
    EXPECT_NE(Shown(100, 150), kRedPixel);
}

TEST_F(WindowDcTest, a_child_draws_in_its_own_client_coordinates_clipped_by_its_parent) {
    Fill(child, RGB(0, 0, 255), RECT{0, 0, 100, 100});
    EXPECT_EQ(Shown(280, 140), kBluePixel) << "the child's (0, 0) is at parent (180, 90)";
    EXPECT_EQ(Shown(299, 149), kBluePixel);
    EXPECT_EQ(Shown(279, 140), kRedPixel);
    EXPECT_NE(Shown(300, 149), kBluePixel) << "outside the parent";
    EXPECT_NE(Shown(290, 150), kBluePixel);
}

TEST_F(WindowDcTest, begin_paint_limits_drawing_to_the_invalid_area) {
    ValidateRect(parent, nullptr);  // drop the update region left from creation
    RECT invalid{0, 0, 10, 10};
    InvalidateRect(parent, &invalid, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(parent, &ps);
    ASSERT_NE(dc, nullptr);
    RECT all{0, 0, 200, 100};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, green);
    EndPaint(parent, &ps);
    DeleteObject(green);
    EXPECT_EQ(Shown(105, 55), kGreenPixel);
    EXPECT_EQ(Shown(115, 55), kRedPixel);
}

TEST_F(WindowDcTest, a_hidden_window_and_a_released_dc_draw_nothing) {
    HDC released = GetDC(parent);
    ReleaseDC(parent, released);
    RECT all{0, 0, 200, 100};
    EXPECT_EQ(FillRect(released, &all, HBRUSH(GetStockObject(BLACK_BRUSH))), 0);
    ShowWindow(parent, SW_HIDE);
    Fill(parent, RGB(0, 255, 0), all);
    ShowWindow(parent, SW_SHOWNORMAL);
    EXPECT_EQ(Shown(150, 60), kRedPixel);
}

// Rows narrower than a block of 32, one block and a tail, blocks and a tail that overlaps
// the last block; changes at the row ends, side by side across block edges, and alone.
class PageWidths : public WindowDcTest, public ::testing::WithParamInterface<int> {};

TEST_P(PageWidths, a_page_drawn_again_shows_its_changed_pixels) {
    PageCopy copy(GetParam());
    copy.Draw(parent);
    copy.ExpectShown();
    const int w = copy.width;
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 45}, {7, 8}, {8, 8}, {w / 2, 20}, {w - 4, 0}, {31 % w, 30},
                        {32 % w, 30}, {63 % w, 31}, {64 % w, 31}, {5, 40}, {w - 2, 40}})
        copy.At(x, y) = BYTE(copy.At(x, y) + 1);
    copy.Draw(parent);
    copy.ExpectShown();
    for (int x = 0; x < w; x += 3) copy.At(x, 12) = BYTE(copy.At(x, 12) + 2);  // changes every third pixel
    copy.Draw(parent);
    copy.ExpectShown();
}

INSTANTIATE_TEST_SUITE_P(Table, PageWidths, ::testing::Values(20, 68, 100, 132));

TEST_F(WindowDcTest, a_page_drawn_again_with_its_rows_in_the_other_order_shows_it) {
    PageCopy copy;
    copy.Draw(parent);
    copy.MakeTopDown();
    copy.At(3, 0) = BYTE(copy.At(3, 0) + 1);
    copy.Draw(parent);
    copy.ExpectShown();
}

TEST_F(WindowDcTest, a_page_drawn_again_repaints_what_another_draw_covered_since) {
    PageCopy copy;
    copy.Draw(parent);
    Fill(parent, RGB(0, 0, 0), RECT{20, 20, 40, 30});
    copy.Draw(parent);  // the same page
    copy.ExpectShown();
}

TEST_F(WindowDcTest, a_page_drawn_again_follows_a_changed_colour_table_for_unchanged_indices) {
    PageCopy copy;
    copy.Draw(parent);
    for (RGBQUAD& c : copy.info.colours) c.rgbRed = BYTE(255 - c.rgbRed);
    copy.Draw(parent);
    copy.ExpectShown();
}

// Pixels written on the screen behind the layer's back (not marked) show only where a
// change was marked: the redraw of one changed pixel marks that pixel and no other, not
// even in its own tile.
TEST_F(WindowDcTest, a_page_drawn_again_marks_only_the_pixels_that_changed) {
    PageCopy copy;
    copy.Draw(parent);
    uint32_t* screen = gdi::screen_pixels();
    const size_t stride = size_t(gdi::screen_stride());
    screen[size_t(PageCopy::kTop + 40) * stride + PageCopy::kLeft + 60] = 0x00ABCDEF;  // far from the change
    screen[size_t(PageCopy::kTop + 1) * stride + PageCopy::kLeft + 9] = 0x00ABCDEF;   // in its tile
    copy.At(9, 2) = BYTE(copy.At(9, 2) + 1);
    copy.Draw(parent);
    EXPECT_EQ(headless::pixel(PageCopy::kLeft + 9, PageCopy::kTop + 2), copy.Expected(9, 2));
    EXPECT_EQ(headless::pixel(PageCopy::kLeft + 9, PageCopy::kTop + 1), copy.Expected(9, 1))
        << "an unchanged pixel of its tile was presented";
    EXPECT_EQ(headless::pixel(PageCopy::kLeft + 60, PageCopy::kTop + 40), copy.Expected(60, 40))
        << "an unmarked tile was presented";
}

// After another draw beside the page, the same page drawn again changes no pixel of the
// screen, and nothing is left to present.
TEST_F(WindowDcTest, a_page_drawn_again_unchanged_after_a_draw_beside_it_marks_nothing) {
    PageCopy copy;
    copy.Draw(parent);
    Fill(parent, RGB(0, 0, 0), RECT{150, 70, 160, 80});
    ASSERT_EQ(Shown(250, 120), 0u);
    const uint64_t draws = gdi::screen_draws();
    copy.Draw(parent);
    EXPECT_EQ(gdi::screen_draws(), draws);
    EXPECT_FALSE(gdi::present_screen_when_due(kernel::monotonic_us())) << "an unchanged page was marked";
}

// After another draw over part of the page, the page drawn again marks in each row only
// the part that differs from the screen. Stray pixels the host shows where the screen
// holds the page (put there behind the layer's back) show which parts were presented.
TEST_F(WindowDcTest, a_page_drawn_again_after_a_draw_over_it_marks_only_what_the_draw_changed) {
    PageCopy copy;
    copy.Draw(parent);
    uint32_t* screen = gdi::screen_pixels();
    const size_t stride = size_t(gdi::screen_stride());
    const std::pair<int, int> strays[] = {{50, 15}, {50, 30}};  // in a row drawn over, and in one not
    for (auto [x, y] : strays) {
        uint32_t& pixel = screen[size_t(PageCopy::kTop + y) * stride + PageCopy::kLeft + x];
        pixel = 0x00ABCDEF;
        gdi::mark_screen_changed(RECT{PageCopy::kLeft + x, PageCopy::kTop + y, PageCopy::kLeft + x + 1,
                                      PageCopy::kTop + y + 1});
        ASSERT_EQ(Shown(PageCopy::kLeft + x, PageCopy::kTop + y), 0x00ABCDEFu);
        pixel = copy.Expected(x, y);
    }
    Fill(parent, RGB(0, 0, 0), RECT{20, 20, 40, 30});  // page pixels (10, 10) to (29, 19)
    copy.Draw(parent);
    for (auto [x, y] : {std::pair{10, 10}, {29, 15}, {20, 19}})
        EXPECT_EQ(headless::pixel(PageCopy::kLeft + x, PageCopy::kTop + y), copy.Expected(x, y));
    for (auto [x, y] : strays)
        EXPECT_EQ(headless::pixel(PageCopy::kLeft + x, PageCopy::kTop + y), 0x00ABCDEFu)
            << "page pixel " << x << "," << y << ", unchanged on the screen, was presented";
}

// A draw by another path in the tile of a page change, between two copies: the present
// shows both, the page change and the draw beside it.
TEST_F(WindowDcTest, a_page_change_and_another_draw_in_one_tile_both_show) {
    PageCopy copy;
    copy.Draw(parent);
    copy.At(1, 3) = BYTE(copy.At(1, 3) + 1);
    HDC dc = GetDC(parent);
    StretchDIBits(dc, 10, 10, copy.width, PageCopy::kHeight, 0, 0, copy.width, PageCopy::kHeight, copy.page.data(),
                  reinterpret_cast<const BITMAPINFO*>(&copy.info), DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(parent, dc);
    Fill(parent, RGB(0, 0, 255), RECT{10, 10, 11, 11});  // page pixel (0, 0): the tile of (1, 3)
    EXPECT_EQ(Shown(PageCopy::kLeft + 1, PageCopy::kTop + 3), copy.Expected(1, 3));
    EXPECT_EQ(headless::pixel(PageCopy::kLeft, PageCopy::kTop), kBluePixel);
}
