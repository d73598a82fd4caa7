// The message queue: retrieval order, PeekMessageA filters, re-entrant sending, posting
// from other threads, input after waits that found nothing, TranslateMessage and the quit
// message.
#include <thread>

#include "user/message_queue.h"
#include "window_fixture.h"

namespace user_test {
namespace {

// Checks what GetMessageA and PeekMessageA hand out, and in which order, when sent and posted
// messages, host input, invalid regions, timers and the quit request compete. The windows belong
// to the test's thread, so that thread has to do the pumping. It uses run_queue where the record
// of dispatched messages is examined, and calls of its own where the MSG matters. Other threads
// only send, post or feed input after a delay, and they are joined before the window's results are
// judged.
class MessageQueue : public WindowTest {};

TEST_F(MessageQueue, messages_come_in_the_order_sent_posted_input_paint_timer) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 200, 200);
    run_queue();
    ASSERT_EQ(GetFocus(), hwnd);
    forget_seen();
    // Stops the timer at its first message, or one due every 10 ms could add further WM_TIMER
    // entries to the record.
    handler(WM_TIMER) = [](HWND hwnd, WPARAM id, LPARAM) -> LRESULT { return KillTimer(hwnd, id); };
    // The sources are set up in nearly the reverse of the expected order, timer first and sent
    // message last, so the result shows their priority and not their age.
    SetTimer(hwnd, 7, 10, nullptr);
    Sleep(20);  // the timer is due
    headless::key_down('A', 0);
    PostMessageA(hwnd, WM_USER, 0, 0);
    InvalidateRect(hwnd, nullptr, FALSE);
    // A message sent from another thread waits in the queue until this thread looks.
    std::thread sender([hwnd] { SendMessageA(hwnd, WM_USER + 1, 0, 0); });
    while (user::current_queue().pending.load() < 2) std::this_thread::yield();
    // The sender is blocked in SendMessageA until this thread handles its message, so the pump
    // must come before the join; the other way round both threads would wait for ever.
    run_queue();
    sender.join();
    EXPECT_EQ(seen_kinds({WM_USER + 1, WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER}),
              (std::vector<UINT>{WM_USER + 1, WM_USER, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueue, removing_the_keyboard_and_mouse_ranges_leaves_every_other_message_queued) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 200, 200);
    run_queue();
    forget_seen();
    headless::click(10, 10);
    headless::key('Q');
    PostMessageA(hwnd, WM_USER, 1, 0);
    PostMessageA(hwnd, WM_COMMAND, 2, 0);
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, 0);
    // This message and WM_KEYLAST sit on the upper ends of the ranges used below, 0x0209 and
    // 0x0108, and must be removed, as both ends are included. WM_MOUSELAST + 1 is just outside and
    // must stay.
    PostMessageA(hwnd, WM_MBUTTONDBLCLK, 0, 0);
    PostMessageA(hwnd, WM_KEYLAST, 0, 0);
    PostMessageA(hwnd, WM_MOUSELAST + 1, 3, 0);
    Sleep(2);
    MSG msg;
    std::vector<UINT> removed;
    // The keyboard range is emptied before the mouse range, hence the keys come first in the
    // result although the click was made first. Within a range the posted messages come before the
    // host's input.
    for (auto [first, last] : {std::pair<UINT, UINT>{0x0100, 0x0108}, {0x0200, 0x0209}})
        while (PeekMessageA(&msg, hwnd, first, last, PM_REMOVE)) removed.push_back(msg.message);
    // There is no WM_CHAR for the Q, because TranslateMessage makes that message and this loop
    // does not call it.
    EXPECT_EQ(removed, (std::vector<UINT>{WM_KEYLAST, WM_KEYDOWN, WM_KEYUP, WM_MOUSEMOVE, WM_MBUTTONDBLCLK,
                                          WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    std::vector<std::pair<UINT, WPARAM>> left;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) left.push_back({msg.message, msg.wParam});
    EXPECT_EQ(left, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER, 1}, {WM_COMMAND, 2}, {WM_MOUSELAST + 1, 3}}));
}

TEST_F(MessageQueue, throwing_input_away_also_takes_events_the_host_has_only_just_received) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 200, 200);
    run_queue();
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the host was asked this millisecond
    headless::click(10, 10);
    headless::key('C');
    // Each range is peeked until nothing is found, so "nothing" has to mean that the host holds no
    // such event either.
    for (auto [first, last] : {std::pair<UINT, UINT>{0x0100, 0x0108}, {0x0200, 0x0209}})
        while (PeekMessageA(&msg, hwnd, first, last, PM_REMOVE)) {
        }
    forget_seen();
    // Input that had been left with the host would surface in this pump. The messages removed
    // above were never dispatched and so are not in the record.
    run_queue();
    EXPECT_TRUE(seen({WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR}).empty());
}

TEST_F(MessageQueue, peeking_without_removing_leaves_the_message_first_in_line) {
    HWND hwnd = create(0, 0, 0, 10, 10);
    PostMessageA(hwnd, WM_USER, 1, 0);
    PostMessageA(hwnd, WM_USER, 2, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, hwnd, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    // The same message as the peek before it; only PM_REMOVE moves the queue on to the second one.
    ASSERT_TRUE(PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, a_window_filter_takes_messages_of_the_window_and_its_children_only) {
    HWND a = create(0, 0, 0, 10, 10);
    HWND child = create(0, 0, 0, 5, 5, a, 1);
    HWND b = create(0, 0, 0, 10, 10);
    PostMessageA(b, WM_USER, 1, 0);
    PostMessageA(child, WM_USER, 2, 0);
    PostMessageA(nullptr, WM_USER, 3, 0);
    PostMessageA(a, WM_USER, 4, 0);
    MSG msg;
    std::vector<WPARAM> taken;
    while (PeekMessageA(&msg, a, 0, 0, PM_REMOVE)) taken.push_back(msg.wParam);
    // The filter for a takes the child's message and its own in the order they were posted, and
    // steps over those for b and for no window without disturbing them.
    EXPECT_EQ(taken, (std::vector<WPARAM>{2, 4}));
    // The window handle -1 selects only messages posted to no window, so it finds 3 although 1 was
    // posted earlier.
    ASSERT_TRUE(PeekMessageA(&msg, HWND(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
}

TEST_F(MessageQueue, a_handler_can_send_and_pump_while_it_runs) {
    HWND hwnd = create(0, 0, 0, 10, 10);
    handler(WM_USER) = [hwnd](HWND, WPARAM, LPARAM) -> LRESULT {
        PostMessageA(hwnd, WM_USER + 2, 0, 0);
        // A send to a window of the same thread calls its procedure at once, so WM_USER + 1 is
        // handled before WM_USER + 2, which was posted earlier but waits for the pump below.
        LRESULT inner = SendMessageA(hwnd, WM_USER + 1, 0, 0);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        return inner + 1;
    };
    handler(WM_USER + 1) = [](HWND, WPARAM, LPARAM) -> LRESULT { return 41; };
    // The inner handler's 41 comes back through the nested send, and the outer one adds 1 after
    // its own pump; neither result is disturbed by the messages dispatched in between.
    EXPECT_EQ(SendMessageA(hwnd, WM_USER, 0, 0), 42);
    EXPECT_EQ(seen_kinds({WM_USER, WM_USER + 1, WM_USER + 2}),
              (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageQueue, get_message_wakes_for_a_post_from_another_thread) {
    HWND hwnd = create(0, 0, 0, 10, 10);
    std::thread poster([hwnd] {
        // Gives the test's thread time to be waiting inside GetMessageA, so that the post has to
        // wake it.
        Sleep(30);
        PostMessageA(hwnd, WM_USER, 5, 6);
    });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    poster.join();
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.message, UINT(WM_USER));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(msg.lParam, 6);
}

// The waits between a timer's messages mostly find nothing; the one that input ends
// must still lead to the input.
TEST_F(MessageQueue, get_message_takes_input_from_another_thread_between_a_timers_messages) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(hwnd);
    SetTimer(hwnd, 1, 10, nullptr);
    // With a 10 ms timer, the key falls after several timer messages (35), before the first (3) or
    // between the first and the second (17).
    for (int delay_ms : {35, 3, 17}) {
        std::thread typist([delay_ms] {
            Sleep(delay_ms);
            headless::key_down('A');
        });
        DWORD start = timeGetTime();
        int timers = 0;
        MSG msg;
        // The timer keeps GetMessageA returning, so the limit of 2000 ms turns a lost key into a
        // failed check instead of an endless loop.
        while (GetMessageA(&msg, nullptr, 0, 0) && msg.message != WM_KEYDOWN && timeGetTime() - start < 2000) {
            timers += msg.message == WM_TIMER;
            DispatchMessageA(&msg);
        }
        DWORD took = timeGetTime() - start;
        typist.join();
        EXPECT_EQ(msg.message, UINT(WM_KEYDOWN)) << "after " << delay_ms << " ms";
        EXPECT_LT(took, DWORD(delay_ms) + 500) << "after " << delay_ms << " ms";
        // Only the 35 ms round is long enough to be sure of a timer message before the key.
        if (delay_ms > 20) {
            EXPECT_GT(timers, 0) << "the timer's waits came first";
        }
        // Handles what is still waiting, so that the next delay starts with an empty queue.
        run_queue();
    }
}

// One GetMessageA may wait more than once: here the wait that a pause of the script ends
// finds nothing, and the next brings a key. The timer's message would show a key left
// unread (without a timer the call would wait for ever).
TEST_F(MessageQueue, get_message_takes_input_that_comes_after_a_wait_that_found_nothing) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 10, 10);
    run_queue();
    SetTimer(hwnd, 1, 1000, nullptr);
    headless::script({headless::pause(30), [] { headless::key_down('B'); }});
    MSG msg;
    // Called once, without a loop: the key due after about 30 ms has to be the first message
    // returned, well ahead of the timer's at 1000 ms.
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, WPARAM('B'));
}

TEST_F(MessageQueue, a_key_press_becomes_key_down_char_and_key_up) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 10, 10);
    // The second argument is the character the key types. 'P' yields a WM_CHAR, while VK_NEXT with
    // 0 yields none, which makes four messages in all.
    headless::key_down('P', 'P');
    headless::key_down(VK_NEXT, 0, true);
    headless::key_up(VK_NEXT);
    run_queue();
    auto keys = seen({WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(keys[0].wParam, WPARAM('P'));
    // WM_CHAR carries the lParam of the key-down message it was translated from.
    EXPECT_EQ(keys[1], (Seen{hwnd, WM_CHAR, 'P', keys[0].lParam}));
    EXPECT_EQ(keys[2].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(keys[2].wParam, WPARAM(VK_NEXT));
    EXPECT_TRUE(keys[2].lParam & (1 << 30)) << "a repeat has its previous-state bit set";
    EXPECT_EQ(keys[3].message, UINT(WM_KEYUP));
}

TEST_F(MessageQueue, the_quit_message_ends_get_message_with_its_code_after_posted_messages) {
    HWND hwnd = create(0, 0, 0, 10, 10);
    PostQuitMessage(3);
    // Posted after the quit request and yet retrieved before it: WM_QUIT is only handed out once
    // no posted message is left.
    PostMessageA(hwnd, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    // GetMessageA returns 0 for WM_QUIT, which ends a message loop, but still fills in msg, so the
    // exit code can be read from wParam.
    EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
}  // namespace user_test
