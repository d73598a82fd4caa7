// What is drawn on a window reaches the display (the headless one, refreshing at 60 Hz)
// wherever the thread waits: in Sleep, in a loop reading the tick count until it moves,
// in a busy loop of PeekMessageA and before GetMessageA blocks; and never two frames
// within one refresh.
#include <functional>

#include "window_fixture.h"

namespace user_test {
namespace {

constexpr uint64_t refresh_us = 1000000 / 60;
// The layer reads the clock just before it presents, the host just after: a preempted
// thread may put a little time between the two.
constexpr uint64_t clock_slack_us = 500;

class Present : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        hwnd = create(WS_POPUP | WS_VISIBLE, 0, 0, 800, 600);
        run_queue();
    }
    void fill(COLORREF colour) {
        HDC dc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT area{10, 10, 60, 60};
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
    }
    static uint32_t shown() { return headless::pixel(20, 20); }
    static void expect_no_two_frames_within_a_refresh() {
        const auto& frames = headless::recorded_frames();
        for (size_t k = 1; k < frames.size(); ++k)
            EXPECT_GE(frames[k].time_us - frames[k - 1].time_us, refresh_us - clock_slack_us)
                << "frames " << k - 1 << " and " << k;
    }

    HWND hwnd = nullptr;
};

struct Wait {
    const char* name;
    std::function<void()> run;
};

class PresentInWaits : public Present, public ::testing::WithParamInterface<Wait> {};

TEST_P(PresentInWaits, a_drawing_reaches_the_display_while_the_thread_waits_without_messages) {
    fill(RGB(0, 0, 255));
    Sleep(20);
    ASSERT_EQ(shown(), 0x0000FFu);
    headless::record_frames(true);
    fill(RGB(255, 0, 0));  // within a refresh of the blue frame
    GetParam().run();
    EXPECT_EQ(shown(), 0xFF0000u);
    EXPECT_EQ(headless::recorded_frames().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Waits, PresentInWaits,
                         ::testing::Values(Wait{"Sleep", [] { Sleep(40); }},
                                           Wait{"TickLoop",
                                                [] {
                                                    DWORD start = GetTickCount();
                                                    while (GetTickCount() - start < 40) {
                                                    }
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Present, a_busy_loop_shows_its_drawing_at_the_display_s_pace_and_the_last_one_when_it_waits) {
    headless::record_frames(true);
    DWORD start = timeGetTime();
    COLORREF colour = 0;
    MSG msg;
    for (int k = 0; timeGetTime() - start < 200; ++k) {
        colour = RGB(k & 0xFF, 0, 128);
        fill(colour);
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    }
    size_t during = headless::recorded_frames().size();
    EXPECT_GE(during, 3u) << "a busy loop presents as it goes, not only when it ends";
    Sleep(2 * refresh_us / 1000);
    EXPECT_EQ(shown(), uint32_t(GetRValue(colour)) << 16 | GetBValue(colour));
    expect_no_two_frames_within_a_refresh();
}

TEST_F(Present, get_message_shows_a_change_before_it_blocks_even_within_a_refresh_of_the_last_frame) {
    headless::record_frames(true);
    fill(RGB(0, 0, 255));
    Sleep(20);
    fill(RGB(255, 0, 0));  // within a refresh of the blue frame
    SetTimer(hwnd, 7, 60, nullptr);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    EXPECT_EQ(shown(), 0xFF0000u);
    EXPECT_EQ(headless::recorded_frames().size(), 2u);
    expect_no_two_frames_within_a_refresh();
    KillTimer(hwnd, 7);
}

}  // namespace
}  // namespace user_test
