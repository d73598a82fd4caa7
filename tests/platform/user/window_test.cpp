// Windows: creation messages, destruction order with children and owned windows, stale
// and made-up handles, classes found without regard to case, extra bytes, showing,
// minimising and the window rectangles.
#include <array>

#include "window_fixture.h"

namespace user_test {
namespace {

class Windows : public WindowTest {};

TEST_F(Windows, creation_sends_nccreate_and_create_and_a_visible_window_is_painted_after) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 800, 600);
    // WM_PAINT is retrieved from the queue, unlike the creation messages, so it is recorded only
    // once the queue runs.
    run_queue();
    auto kinds = seen_kinds({WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_SETFOCUS, WM_PAINT});
    EXPECT_EQ(kinds, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_SETFOCUS, WM_PAINT}));
    EXPECT_EQ(GetFocus(), hwnd) << "a shown top-level window is activated";
    EXPECT_EQ(GetActiveWindow(), hwnd);
}

TEST_F(Windows, a_create_answer_of_minus_one_fails_the_creation) {
    handler(WM_CREATE) = [](HWND, WPARAM, LPARAM) -> LRESULT { return -1; };
    // Called directly because create() expects a window. The lower-case name also checks that
    // RecordingWindow is found regardless of case.
    HWND hwnd = CreateWindowExA(0, "recordingwindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(seen_kinds({WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

// The owned window is gone completely before the parent gets its first message. Within the tree
// WM_DESTROY runs parent, child, grandchild, and WM_NCDESTROY runs the opposite way.
TEST_F(Windows, destroying_a_parent_sends_wm_destroy_down_the_tree_and_wm_ncdestroy_back_up) {
    HWND parent = create(WS_VISIBLE, 0, 0, 800, 600);
    HWND child = create(WS_VISIBLE, 10, 10, 50, 50, parent, 1);
    HWND grandchild = create(WS_VISIBLE, 1, 1, 5, 5, child, 2);
    HWND owned = create_owned(parent);
    // Puts the focus deep in the tree, so the last check shows that destroying an ancestor clears
    // it.
    SetFocus(grandchild);
    forget_seen();
    EXPECT_TRUE(DestroyWindow(parent));
    std::vector<Seen> expected = {{owned, WM_DESTROY, 0, 0},     {owned, WM_NCDESTROY, 0, 0},
                                  {parent, WM_DESTROY, 0, 0},    {child, WM_DESTROY, 0, 0},
                                  {grandchild, WM_DESTROY, 0, 0}, {grandchild, WM_NCDESTROY, 0, 0},
                                  {child, WM_NCDESTROY, 0, 0},   {parent, WM_NCDESTROY, 0, 0}};
    EXPECT_EQ(seen({WM_DESTROY, WM_NCDESTROY}), expected);
    for (HWND gone : {parent, child, grandchild, owned}) EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Windows, stale_and_made_up_handles_fail_with_the_documented_values) {
    HWND stale = create(0, 0, 0, 10, 10);
    DestroyWindow(stale);
    // Three kinds of bad handle: one whose window was destroyed, one made up, and null.
    for (HWND bad : {stale, HWND(uintptr_t(0x12345678)), HWND(nullptr)}) {
        RECT rect{1, 2, 3, 4};
        MSG msg;
        PAINTSTRUCT ps;
        // Clears the error left by the previous round, so the check at the end of the block sees
        // only this round's failures.
        SetLastError(0);
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        EXPECT_FALSE(EnableWindow(bad, FALSE));
        EXPECT_FALSE(IsWindowEnabled(bad));
        EXPECT_FALSE(IsIconic(bad));
        EXPECT_EQ(SetFocus(bad), nullptr);
        EXPECT_EQ(SendMessageA(bad, WM_USER, 0, 0), 0);
        EXPECT_FALSE(GetWindowRect(bad, &rect));
        EXPECT_FALSE(GetClientRect(bad, &rect));
        EXPECT_EQ(GetWindowLongA(bad, GWL_STYLE), 0);
        EXPECT_EQ(BeginPaint(bad, &ps), nullptr);
        EXPECT_EQ(GetParent(bad), nullptr);
        if (bad) {  // a null window means the thread for these
            EXPECT_EQ(SetTimer(bad, 1, 50, nullptr), 0u);
            EXPECT_FALSE(KillTimer(bad, 1));
            EXPECT_FALSE(PostMessageA(bad, WM_USER, 0, 0));
            EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
            EXPECT_EQ(GetDC(bad), nullptr);
            EXPECT_EQ(PeekMessageA(&msg, bad, 0, 0, PM_REMOVE), FALSE);
            EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
        }
    }
    MSG msg;
    // A failed PostMessageA, SetTimer or InvalidateRect must not leave a message behind for the
    // thread.
    EXPECT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE), FALSE) << "nothing was queued by the failures";
}

TEST_F(Windows, unknown_classes_and_child_windows_without_parent_are_refused) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
    // The class exists here, so the refusal comes from WS_CHILD without a parent.
    EXPECT_EQ(CreateWindowExA(0, "RecordingWindow", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    HWND button = CreateWindowExA(0, "BUTTON", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(button, nullptr) << "the system classes are there, whatever the case";
    // The fixture tracks only windows made through its own helpers, so this one is destroyed by
    // hand.
    DestroyWindow(button);
}

TEST_F(Windows, extra_bytes_ids_styles_and_text_are_kept_per_window) {
    HWND parent = create(0, 0, 0, 100, 100);
    HWND child = create(0, 5, 6, 20, 30, parent, 2024);
    EXPECT_EQ(GetDlgCtrlID(child), 2024);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_CHILD);
    // The call returns the previous value, which is 0 for a new window; the next line reads back
    // what was stored.
    EXPECT_EQ(SetWindowLongPtrA(child, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA), 77);
    // The class is registered with no extra window bytes, so even offset 0 is out of range. As 0
    // could also be a stored value, the error code is what tells the failure.
    EXPECT_EQ(GetWindowLongA(child, 0), 0) << "no extra bytes in this class";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_INDEX));
    EXPECT_TRUE(SetWindowTextA(child, "Mellowtint"));
    char text[32];
    EXPECT_EQ(GetWindowTextA(child, text, sizeof text), 10);
    EXPECT_STREQ(text, "Mellowtint");
    // The count leaves out the terminator: a buffer of 5 holds the 4 characters of Mell and the
    // closing zero.
    EXPECT_EQ(GetWindowTextA(child, text, 5), 4) << "cut to the buffer";
    EXPECT_STREQ(text, "Mell");
}

// The child's position is relative to the parent's client area, which starts at the parent's
// corner as these popups have no frame: 100 + 70 = 170 and 50 + 70 = 120. Adding the size gives
// 830 and 580. The child is larger than its parent, and its rectangle is not clipped to it.
TEST_F(Windows, rectangles_are_in_screen_and_client_coordinates) {
    HWND parent = create(0, 100, 50, 600, 400);
    HWND child = create(0, 70, 70, 660, 460, parent, 1);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(child, &rect));
    EXPECT_TRUE(EqualRect(&rect, std::array<RECT, 1>{RECT{170, 120, 830, 580}}.data()));
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    ASSERT_TRUE(GetClientRect(child, &rect));
    EXPECT_EQ(rect.right, 660);
    EXPECT_EQ(rect.bottom, 460);
    POINT pt{0, 0};
    ClientToScreen(child, &pt);
    EXPECT_EQ(pt.x, 170);
    // Back from the screen into the parent's coordinates: 170 - 100 = 70, the x the child was
    // created with.
    ScreenToClient(parent, &pt);
    EXPECT_EQ(pt.x, 70);
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &rect));
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
}

// Checks both directions: ShowWindow changes the host window at once, while a change made on the
// host reaches the window only when the queue is run.
TEST_F(Windows, minimising_and_restoring_follow_show_window_and_the_host) {
    HWND hwnd = create(WS_VISIBLE, 0, 0, 800, 600);
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(hwnd));
    EXPECT_TRUE(headless::window_minimized());
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_FALSE(headless::window_minimized());
    headless::minimized(true);
    run_queue();
    EXPECT_TRUE(IsIconic(hwnd)) << "the user minimised the host window";
    headless::minimized(false);
    run_queue();
    EXPECT_FALSE(IsIconic(hwnd));
}

TEST_F(Windows, owned_windows_stay_above_their_owner_when_it_is_activated) {
    HWND main = create(WS_VISIBLE, 0, 0, 800, 600);
    HWND menu = create_owned(main);
    HWND other = create(WS_VISIBLE, 0, 0, 800, 600);
    SetForegroundWindow(main);
    // This point lies in all three windows, the owned one covering 100 to 300 across and 100 to
    // 200 down, so WindowFromPoint tells which of them is on top.
    POINT inside{150, 150};
    EXPECT_EQ(WindowFromPoint(inside), menu);
    // Focusing a window in the other tree activates and raises it, above the owned window as well;
    // focusing main then brings both of its windows back up.
    SetFocus(other);
    EXPECT_EQ(WindowFromPoint(inside), other);
    SetFocus(main);
    EXPECT_EQ(WindowFromPoint(inside), menu);
}

TEST_F(Windows, hiding_the_focus_window_takes_the_focus_and_activation_to_the_owner) {
    HWND main = create(WS_VISIBLE, 0, 0, 800, 600);
    HWND dialog = create_owned(main);
    // The owned window is created visible, which activates it, so there is a focus to hand back
    // when it is hidden.
    EXPECT_EQ(GetFocus(), dialog);
    ShowWindow(dialog, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
}

}  // namespace
}  // namespace user_test
