// Input routing: mouse messages to the topmost window under the pointer (or the capture
// window) in its client coordinates, keys to the focus window, nothing to a disabled
// window or its children, WM_SETCURSOR asked of the parent first, focus messages and
// WM_ACTIVATEAPP.
#include "window_fixture.h"

namespace user_test {
namespace {

// Feeds host events to the window manager and checks which window procedure receives which
// message. SetUp builds a main window with two overlapping children and then clears the record, so
// a test starts with only its own messages to come. Host events are routed when run_queue pumps
// them, so a test queues events, pumps, and then reads the record through seen or seen_kinds.
// Messages that a call sends directly, such as those of SetFocus or EnableWindow, are recorded
// without a pump.
class Input : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        main = create(WS_VISIBLE, 0, 0, 800, 600);
        // The main window starts at the origin, so child positions are also host coordinates. This
        // child covers x 100 to 179 and y 100 to 139, the next one x 150 to 229 and y 110 to 149;
        // they overlap in x 150 to 179, y 110 to 139.
        lower = create(WS_VISIBLE, 100, 100, 80, 40, main, 1);
        upper = create(WS_VISIBLE, 150, 110, 80, 40, main, 2);  // created later: on top
        // Pump first, then forget: in the other order the messages still waiting from creation
        // would land in the test's record.
        run_queue();
        forget_seen();
    }
    HWND main = nullptr, lower = nullptr, upper = nullptr;
};

TEST_F(Input, a_click_goes_to_the_topmost_child_under_the_pointer_in_its_coordinates) {
    headless::click(160, 120);  // where both children overlap
    headless::click(105, 105);  // the lower child only
    headless::click(5, 5);      // the main window
    run_queue();
    // Coordinates are relative to the receiving window: (160, 120) less the upper child's origin
    // (150, 110) is (10, 10).
    EXPECT_EQ(seen({WM_LBUTTONDOWN}),
              (std::vector<Seen>{{upper, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)},
                                 {lower, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)},
                                 {main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)}}));
    // The button flags describe the state after the event, so MK_LBUTTON is set on the press and
    // gone on the release.
    EXPECT_EQ(seen({WM_LBUTTONUP}).at(0), (Seen{upper, WM_LBUTTONUP, 0, MAKELPARAM(10, 10)}));
}

TEST_F(Input, the_capture_window_gets_the_mouse_wherever_it_is) {
    SetCapture(lower);
    headless::click(700, 500);
    run_queue();
    auto down = seen({WM_LBUTTONDOWN});
    ASSERT_EQ(down.size(), 1u);
    // (700, 500) less the origin (100, 100) is (600, 400), far outside the window's 80 by 40
    // pixels; captured coordinates are not clipped.
    EXPECT_EQ(down[0], (Seen{lower, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 400)}));
    EXPECT_TRUE(seen({WM_SETCURSOR}).empty()) << "no cursor requests while captured";
    ReleaseCapture();
    // Sent from within ReleaseCapture, so no pump is needed. lParam names the window that takes
    // the capture, here none.
    EXPECT_EQ(seen({WM_CAPTURECHANGED}), (std::vector<Seen>{{lower, WM_CAPTURECHANGED, 0, 0}}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, a_capture_taken_on_button_down_gets_the_release_even_when_both_came_together) {
    // By the time this handler runs, the release is already waiting. It reaches the lower child
    // only if its target is chosen when it is retrieved; chosen on arrival, (700, 500) would have
    // belonged to the main window.
    handler(WM_LBUTTONDOWN) = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
        SetCapture(hwnd);
        return 0;
    };
    headless::press_button(105, 105);
    headless::release_button(700, 500);
    run_queue();
    EXPECT_EQ(seen({WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<Seen>{{lower, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)},
                                 {lower, WM_LBUTTONUP, 0, MAKELPARAM(600, 400)}}));
    std::vector<Seen> requests = seen({WM_SETCURSOR});
    ASSERT_EQ(requests.size(), 2u) << "the child and, asked by it, its parent; none while captured";
    // The high word of lParam is the mouse message that caused the request, so both requests
    // belong to the press and neither to the release.
    for (const Seen& request : requests) EXPECT_EQ(HIWORD(request.lParam), WM_LBUTTONDOWN);
}

TEST_F(Input, a_disabled_window_and_its_children_get_no_mouse_or_keyboard_input) {
    SetFocus(main);
    EnableWindow(main, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "disabling the focus window takes the focus away";
    EXPECT_EQ(SetFocus(lower), nullptr) << "nor can a child of a disabled window take it";
    headless::click(105, 105);
    headless::click(5, 5);
    headless::key('C');
    headless::type_char('c');
    run_queue();
    EXPECT_TRUE(seen({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR, WM_SETCURSOR}).empty());

    EnableWindow(main, TRUE);
    // Disabling took the focus away, so it is set again before the key is sent.
    SetFocus(main);
    headless::click(105, 105);
    headless::key('C');
    run_queue();
    // One press only: the clicks made while the window was disabled were dropped, not kept for
    // later.
    EXPECT_EQ(seen({WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_EQ(seen_kinds({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(Input, a_click_on_a_disabled_child_goes_to_the_window_beneath_it) {
    EnableWindow(upper, FALSE);
    EXPECT_EQ(seen({WM_ENABLE}), (std::vector<Seen>{{upper, WM_ENABLE, FALSE, 0}}));
    forget_seen();
    // A disabled child is passed over in the search, unlike a disabled parent, which also shuts
    // off its children. (160, 120) then falls on the lower child at (60, 20), while (200, 145) is
    // outside it and falls on the main window.
    headless::click(160, 120);  // upper over lower
    headless::click(200, 145);  // upper over the main window only
    run_queue();
    EXPECT_EQ(seen({WM_LBUTTONDOWN}), (std::vector<Seen>{{lower, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 20)},
                                                        {main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 145)}}));
    for (const Seen& s : seen()) EXPECT_NE(s.hwnd, upper) << "message " << s.message;
}

// One answer the parent may give to WM_SETCURSOR, with the cursor the host must be showing
// afterwards.
struct CursorCase {
    LRESULT parent_answer;
    headless::ShownCursor shown;  // the child's class cursor only when the parent said no
};

class SetCursorRouting : public Input, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(SetCursorRouting, the_parent_is_asked_first_and_its_true_answer_ends_the_request) {
    LRESULT answer = GetParam().parent_answer;
    HWND child = create(WS_VISIBLE, 300, 300, 50, 50, main, 3, true);
    // The arrow is the starting point: when the parent answers TRUE without setting a cursor, it
    // must still be showing at the end.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    std::vector<HWND> order;
    // Holds references to this test's locals, so it may only run while the test body does.
    handler(WM_SETCURSOR) = [&](HWND hwnd, WPARAM wParam, LPARAM lParam) -> LRESULT {
        order.push_back(hwnd);
        EXPECT_EQ(HWND(wParam), child) << "wParam names the window under the pointer";
        EXPECT_EQ(LOWORD(lParam), HTCLIENT);
        EXPECT_EQ(HIWORD(lParam), WM_MOUSEMOVE);
        if (hwnd == main) return answer;
        // The child's default processing passes the request to the parent, so this handler is
        // entered again for main before the child's call returns. TRUE from main ends it there;
        // FALSE lets the child's default processing set its class cursor.
        return DefWindowProcA(hwnd, WM_SETCURSOR, wParam, lParam);
    };
    headless::move_mouse(310, 310);
    run_queue();
    EXPECT_EQ(order, (std::vector<HWND>{child, main}));
    EXPECT_EQ(headless::shown_cursor(), GetParam().shown);
    EXPECT_EQ(seen({WM_MOUSEMOVE}).size(), 1u) << "the mouse move follows the cursor request";
}

INSTANTIATE_TEST_SUITE_P(Answers, SetCursorRouting, ::testing::Values(CursorCase{TRUE, headless::ShownCursor::Arrow},
                                                             CursorCase{FALSE, headless::ShownCursor::Wait}));

TEST_F(Input, focus_changes_tell_both_windows) {
    SetFocus(main);
    // Drops the messages of the first SetFocus, which is only there to give the focus a known
    // start.
    forget_seen();
    EXPECT_EQ(SetFocus(upper), main);
    EXPECT_EQ(GetFocus(), upper);
    EXPECT_EQ(SetFocus(main), upper);
    // Each message names the other window: WM_KILLFOCUS the one that gains the focus, WM_SETFOCUS
    // the one that loses it. The loser is told first.
    EXPECT_EQ(seen({WM_SETFOCUS, WM_KILLFOCUS}),
              (std::vector<Seen>{{main, WM_KILLFOCUS, WPARAM(upper), 0},
                                 {upper, WM_SETFOCUS, WPARAM(main), 0},
                                 {upper, WM_KILLFOCUS, WPARAM(main), 0},
                                 {main, WM_SETFOCUS, WPARAM(upper), 0}}));
    headless::key(VK_SPACE);
    run_queue();
    EXPECT_EQ(seen({WM_KEYDOWN}).at(0).hwnd, main) << "keys go to the focus window";
}

TEST_F(Input, the_host_focus_activates_and_deactivates_the_application) {
    headless::focus(false);
    headless::focus(true);
    // The application is already active by now, so this repeat sends nothing: three events make
    // two messages.
    headless::focus(true);
    run_queue();
    EXPECT_EQ(seen({WM_ACTIVATEAPP}),
              (std::vector<Seen>{{main, WM_ACTIVATEAPP, FALSE, 0}, {main, WM_ACTIVATEAPP, TRUE, 0}}));
    EXPECT_EQ(GetForegroundWindow(), main);
    headless::focus(false);
    run_queue();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(Input, the_hosts_close_request_posts_wm_close_and_by_default_destroys_the_window) {
    headless::request_close();
    run_queue();
    // WM_CLOSE reaches the main window, whose default processing destroys it; the three WM_DESTROY
    // are for the main window and its two children.
    EXPECT_EQ(seen_kinds({WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_DESTROY, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(main));
}

// A program that falls behind gets one key message for the repeats of a key that
// queued up, with their number in the repeat count; a release or another key between
// ends the run.
TEST_F(Input, auto_repeats_of_a_waiting_key_message_go_into_its_repeat_count) {
    SetFocus(main);
    headless::key_down(VK_NEXT, 0);
    // The last argument marks an auto-repeat. Everything is queued before the pump, because
    // repeats can only join a message that is still waiting. The eight key-down events of this
    // test become four messages, with counts 5, 1, 1 and 1.
    for (int repeat = 0; repeat < 4; ++repeat) headless::key_down(VK_NEXT, 0, true);
    headless::key_down(VK_DOWN, 0, true);
    headless::key_down(VK_NEXT, 0, true);
    headless::key_up(VK_NEXT);
    headless::key_down(VK_NEXT, 0, true);
    run_queue();
    std::vector<Seen> downs = seen({WM_KEYDOWN});
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(downs[0].wParam, WPARAM(VK_NEXT));
    EXPECT_EQ(LOWORD(downs[0].lParam), 5) << "the press and its four repeats";
    EXPECT_EQ(downs[1].wParam, WPARAM(VK_DOWN));
    EXPECT_EQ(LOWORD(downs[1].lParam), 1);
    EXPECT_EQ(LOWORD(downs[2].lParam), 1) << "another key came between";
    EXPECT_EQ(LOWORD(downs[3].lParam), 1) << "the key was released between";
}

TEST_F(Input, a_close_request_for_a_disabled_window_waits_until_it_is_enabled) {
    // Swallows WM_CLOSE, whose default processing would destroy the window before the second half
    // of the test.
    handler(WM_CLOSE) = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    EnableWindow(main, FALSE);
    headless::request_close();
    // A second request while one is held adds nothing; a single WM_CLOSE comes out on enabling.
    headless::request_close();
    run_queue();
    EXPECT_TRUE(seen({WM_CLOSE}).empty()) << "a disabled window is not closed";
    EnableWindow(main, TRUE);
    run_queue();
    EXPECT_EQ(seen({WM_CLOSE}).size(), 1u) << "the held request, once";
    EnableWindow(main, FALSE);
    EnableWindow(main, TRUE);
    run_queue();
    EXPECT_EQ(seen({WM_CLOSE}).size(), 1u) << "nothing more is held";
}

TEST_F(Input, get_key_state_follows_the_keys_and_buttons) {
    headless::key_down(VK_SHIFT, 0);
    headless::press_button(5, 5);
    // GetKeyState reports the keys as of the messages retrieved so far, not the hardware at this
    // moment, so the pump has to come before the checks. 0x8000 is the bit for "down".
    run_queue();
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_TRUE(GetKeyState(0x01) & 0x8000);  // VK_LBUTTON
    headless::key_up(VK_SHIFT);
    headless::release_button(5, 5);
    run_queue();
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    EXPECT_FALSE(GetKeyState(0x01) & 0x8000);
}

}  // namespace
}  // namespace user_test
