// The DirectDraw display switch on the headless host: created or refused as the host
// allows, full screen only for 800 x 600 x 32 in exclusive mode, and the desktop given
// back by RestoreDisplayMode or by the last Release.
#include <gtest/gtest.h>

#include "headless.h"
#include "win32.h"

namespace {

// Gives each test a freshly reset headless host and an 800 x 600 popup window to act as the owner
// in exclusive mode. The tests call DirectDraw and then ask the host whether it is full screen, so
// both the returned code and the real effect are checked. The host's state is shared by the
// process, which is why it is reset before and after each test.
class DirectDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "DirectDrawOwner";
        RegisterClassA(&wc);
        window = CreateWindowExA(0, "DirectDrawOwner", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override {
        DestroyWindow(window);
        headless::reset();
    }
    HWND window = nullptr;
};

}  // namespace

TEST_F(DirectDrawTest, switches_to_full_screen_and_back) {
    LPDIRECTDRAW dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    ASSERT_NE(dd, nullptr);
    // Exclusive mode with a window has to be set before the display mode, which is refused without
    // it.
    EXPECT_EQ(dd->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    EXPECT_EQ(dd->SetDisplayMode(800, 600, 32), DD_OK);
    EXPECT_TRUE(headless::is_fullscreen());
    EXPECT_EQ(dd->RestoreDisplayMode(), DD_OK);
    EXPECT_FALSE(headless::is_fullscreen());
    // The object had a single reference, so the count returned is zero.
    EXPECT_EQ(dd->Release(), 0u);
}

TEST_F(DirectDrawTest, fails_to_create_without_a_display) {
    headless::set_display_available(false);
    // A non-null value that is never dereferenced. It makes the null check below prove that a
    // failed create clears the pointer.
    LPDIRECTDRAW dd = reinterpret_cast<LPDIRECTDRAW>(1);
    EXPECT_NE(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    EXPECT_EQ(dd, nullptr);
    EXPECT_FALSE(headless::is_fullscreen());
}

TEST_F(DirectDrawTest, refuses_other_modes_and_a_mode_the_host_cannot_give) {
    LPDIRECTDRAW dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    EXPECT_NE(dd->SetDisplayMode(800, 600, 32), DD_OK) << "no exclusive mode yet";
    EXPECT_NE(dd->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK) << "no window";
    ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    // Each of these two calls departs from the accepted mode in one respect, first the size and
    // then the depth.
    EXPECT_EQ(dd->SetDisplayMode(1024, 768, 32), DDERR_UNSUPPORTEDMODE);
    EXPECT_EQ(dd->SetDisplayMode(800, 600, 16), DDERR_UNSUPPORTEDMODE);
    // From here even the accepted mode fails, and with the same error, because the host cannot go
    // full screen.
    headless::set_fullscreen_possible(false);
    EXPECT_EQ(dd->SetDisplayMode(800, 600, 32), DDERR_UNSUPPORTEDMODE);
    EXPECT_FALSE(headless::is_fullscreen());
    dd->Release();
}

TEST_F(DirectDrawTest, the_last_release_gives_the_display_back) {
    LPDIRECTDRAW dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    dd->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    dd->SetDisplayMode(800, 600, 32);
    // Stands in for checking the two calls above: unless full screen was really reached, the final
    // check would prove nothing.
    ASSERT_TRUE(headless::is_fullscreen());
    // RestoreDisplayMode is deliberately not called, so the release alone has to leave full
    // screen.
    dd->Release();
    EXPECT_FALSE(headless::is_fullscreen());
}
