// Window DCs on the headless host: drawing lands on the screen at the window's place,
// clipped to the window and its parent, to the paint area of BeginPaint, and nowhere
// for a hidden window or a released DC.
#include <gtest/gtest.h>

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
