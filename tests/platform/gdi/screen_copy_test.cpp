// An 8-bit page copied 1:1 onto the screen again and again, as the fill and the clear do:
// each copy shows exactly the page through its colour table, whatever was drawn over it
// in between, and marks only the tiles whose pixels it changed.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/screen.h"
#include "headless.h"
#include "kernel/clock.h"
#include "win32.h"

namespace {

constexpr int kWidth = 68, kHeight = 46, kLeft = 70, kTop = 70;  // rows of 68 bytes: no padding

struct PageInfo {
    BITMAPINFOHEADER header{};
    RGBQUAD colours[256]{};
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

class ScreenCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        headless::set_refresh_rate(0);  // every look presents
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ScreenCopyTest";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "ScreenCopyTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        ASSERT_NE(window, nullptr);
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = kWidth;
        info.header.biHeight = kHeight;  // bottom-up, as a page file
        info.header.biPlanes = 1;
        info.header.biBitCount = 8;
        info.header.biCompression = BI_RGB;
        for (int i = 0; i < 256; ++i) info.colours[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
        for (size_t i = 0; i < page.size(); ++i) page[i] = BYTE(i * 31 % 251);
    }
    void TearDown() override {
        DestroyWindow(window);
        headless::reset();
    }

    BYTE& At(int x, int y) { return page[size_t(kHeight - 1 - y) * kWidth + x]; }
    uint32_t Expected(int x, int y) {
        const RGBQUAD& c = info.colours[At(x, y)];
        return uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
    }
    void Draw() {
        HDC dc = GetDC(window);
        StretchDIBits(dc, kLeft, kTop, kWidth, kHeight, 0, 0, kWidth, kHeight, page.data(), info.info(),
                      DIB_RGB_COLORS, SRCCOPY);
        ReleaseDC(window, dc);
        gdi::present_screen_when_due(kernel::monotonic_us());
    }
    // The presented screen shows the page exactly.
    void ExpectPageShown() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(headless::pixel(kLeft + x, kTop + y), Expected(x, y)) << "page pixel " << x << "," << y;
    }

    HWND window = nullptr;
    PageInfo info;
    std::vector<BYTE> page = std::vector<BYTE>(size_t(kWidth) * kHeight);
};

}  // namespace

TEST_F(ScreenCopyTest, shows_the_changed_pixels_of_the_page_drawn_again) {
    Draw();
    ExpectPageShown();
    for (auto [x, y] : {std::pair{0, 0}, {67, 45}, {7, 8}, {8, 8}, {33, 20}, {64, 0}})
        At(x, y) = BYTE(At(x, y) + 1);
    Draw();
    ExpectPageShown();
}

TEST_F(ScreenCopyTest, repaints_what_another_draw_covered_since_the_last_copy) {
    Draw();
    HDC dc = GetDC(window);
    RECT over{kLeft + 10, kTop + 10, kLeft + 30, kTop + 20};
    FillRect(dc, &over, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(window, dc);
    Draw();  // the same page
    ExpectPageShown();
}

TEST_F(ScreenCopyTest, follows_a_changed_colour_table_for_unchanged_indices) {
    Draw();
    for (RGBQUAD& c : info.colours) c.rgbRed = BYTE(255 - c.rgbRed);
    Draw();
    ExpectPageShown();
}

// Pixels written on the screen behind the layer's back (not marked) show only where a
// tile was marked: the redraw of one changed pixel marks its tile and no other.
TEST_F(ScreenCopyTest, marks_only_the_tiles_of_the_pixels_that_changed) {
    Draw();
    uint32_t* screen = gdi::screen_pixels();
    const int stride = gdi::screen_stride();
    screen[size_t(kTop + 40) * stride + kLeft + 60] = 0x00ABCDEF;  // far from the change below
    screen[size_t(kTop) * stride + kLeft + 2] = 0x00ABCDEF;         // in the changed pixel's tile
    At(1, 1) = BYTE(At(1, 1) + 1);
    Draw();
    EXPECT_EQ(headless::pixel(kLeft + 1, kTop + 1), Expected(1, 1));
    EXPECT_EQ(headless::pixel(kLeft + 2, kTop), 0x00ABCDEFu) << "its tile was presented";
    EXPECT_EQ(headless::pixel(kLeft + 60, kTop + 40), Expected(60, 40)) << "an unmarked tile was presented";
}
