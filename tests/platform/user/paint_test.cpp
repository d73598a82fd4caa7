// Painting: WM_PAINT only while a window has an invalid region, parents before children,
// BeginPaint reporting and clearing the region, erasing on request, and exposure when a
// window above goes away.
#include "window_fixture.h"

namespace user_test {
namespace {

// Checks when windows are asked to paint, in which order, and which area they are given.
// paint_normally installs a handler that adds each window and its rcPaint to painted, and the
// tests read that list after run_queue. The list grows throughout a test, so the later tests clear
// it once the first full paint is over. Where the order of messages matters rather than the area,
// the fixture's record is read instead.
class Paint : public WindowTest {
protected:
    // A paint handler that validates through BeginPaint/EndPaint and keeps rcPaint.
    void paint_normally() {
        handler(WM_PAINT) = [this](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
            PAINTSTRUCT ps;
            // Fills in rcPaint and validates the window. Without it the region would stay invalid
            // and WM_PAINT would keep coming, so a pump that runs until the queue is empty would
            // not end.
            BeginPaint(hwnd, &ps);
            painted.push_back({hwnd, ps.rcPaint});
            EndPaint(hwnd, &ps);
            return 0;
        };
    }
    struct Painted {
        HWND hwnd;
        RECT area;
    };
    std::vector<Painted> painted;
};

TEST_F(Paint, wm_paint_comes_once_per_invalidation_and_not_while_the_window_is_valid) {
    paint_normally();
    HWND hwnd = create(WS_VISIBLE, 0, 0, 800, 600);
    run_queue();
    ASSERT_EQ(painted.size(), 1u) << "shown once, painted once";
    run_queue();
    EXPECT_EQ(painted.size(), 1u);
    RECT a{10, 10, 20, 20}, b{100, 5, 110, 15};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    run_queue();
    ASSERT_EQ(painted.size(), 2u) << "two invalidations before the paint make one WM_PAINT";
    // rcPaint is the box around both rectangles: left min(10, 100) = 10, top min(10, 5) = 5, right
    // max(20, 110) = 110, bottom max(20, 15) = 20. It also takes in pixels that neither of them
    // covers.
    RECT both{10, 5, 110, 20};
    EXPECT_TRUE(EqualRect(&painted[1].area, &both));
    InvalidateRect(hwnd, nullptr, FALSE);
    // WM_PAINT is not queued by InvalidateRect but made from the invalid region when the queue is
    // read, so validating in time leaves nothing to deliver.
    ValidateRect(hwnd, nullptr);
    run_queue();
    EXPECT_EQ(painted.size(), 2u) << "validated before the queue looked";
}

TEST_F(Paint, a_window_that_does_not_validate_keeps_getting_wm_paint) {
    handler(WM_PAINT) = [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; };
    HWND hwnd = create(WS_VISIBLE, 0, 0, 10, 10);
    MSG msg;
    // A fixed number of rounds, because the message never runs out here: PM_REMOVE does not clear
    // the invalid region.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessageA(&msg, hwnd, WM_PAINT, WM_PAINT, PM_REMOVE));
        DispatchMessageA(&msg);
    }
    // Has to come before run_queue, which would otherwise be fed WM_PAINT without end.
    handler(WM_PAINT) = nullptr;  // DefWindowProcA validates
    run_queue();
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(Paint, a_parent_paints_before_the_children_it_overlaps_and_hidden_windows_not_at_all) {
    paint_normally();
    // Created without WS_VISIBLE. The children have the style, but do not count as visible while
    // their parent is hidden.
    HWND parent = create(0, 0, 0, 800, 600);
    HWND child = create(WS_VISIBLE, 10, 10, 50, 50, parent, 1);
    HWND far_child = create(WS_VISIBLE, 400, 400, 50, 50, parent, 2);
    run_queue();
    EXPECT_TRUE(painted.empty()) << "the parent is hidden";
    ShowWindow(parent, SW_SHOW);
    run_queue();
    ASSERT_EQ(painted.size(), 3u);
    EXPECT_EQ(painted[0].hwnd, parent);
    painted.clear();
    RECT corner{0, 0, 30, 30};
    InvalidateRect(parent, &corner, FALSE);
    run_queue();
    ASSERT_EQ(painted.size(), 2u) << "the child under the invalid corner paints too, the far one not";
    EXPECT_EQ(painted[1].hwnd, child);
    // The corner reaches to (30, 30) in the parent and the child starts at (10, 10). They share 10
    // to 30 each way, which is 0 to 20 in the child's own coordinates.
    RECT child_part{0, 0, 20, 20};
    EXPECT_TRUE(EqualRect(&painted[1].area, &child_part));
    (void)far_child;
}

TEST_F(Paint, begin_paint_erases_first_when_the_invalidation_asked_for_it) {
    paint_normally();
    HWND hwnd = create(WS_VISIBLE, 0, 0, 100, 100);
    run_queue();
    forget_seen();
    InvalidateRect(hwnd, nullptr, FALSE);
    run_queue();
    EXPECT_EQ(seen_kinds({WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
    forget_seen();
    InvalidateRect(hwnd, nullptr, TRUE);
    run_queue();
    // WM_PAINT is recorded first because BeginPaint sends WM_ERASEBKGND from inside the paint
    // handler; the erasing still precedes any drawing done after BeginPaint.
    EXPECT_EQ(seen_kinds({WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(Paint, the_window_below_repaints_where_a_window_above_went_away) {
    paint_normally();
    HWND main = create(WS_VISIBLE, 0, 0, 800, 600);
    HWND box = create_owned(main);
    run_queue();
    painted.clear();
    DestroyWindow(box);
    run_queue();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].hwnd, main);
    // The area the box had covered, in the main window's coordinates; the rest of the main window
    // stays valid.
    RECT uncovered{100, 100, 300, 200};
    EXPECT_TRUE(EqualRect(&painted[0].area, &uncovered));
}

TEST_F(Paint, a_window_covered_by_another_one_is_not_repainted_when_a_window_above_both_goes) {
    paint_normally();
    HWND main = create(WS_VISIBLE, 0, 0, 800, 600);
    HWND menu = create_owned(main);
    // Spans (120, 110) to (220, 160), wholly inside the menu's (100, 100) to (300, 200), so
    // removing it exposes no part of the main window.
    HWND about = CreateWindowExA(0, "RecordingWindow", "", WS_POPUP | WS_VISIBLE, 120, 110, 100, 50, menu, nullptr,
                                 nullptr, nullptr);
    run_queue();
    painted.clear();
    DestroyWindow(about);
    run_queue();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].hwnd, menu) << "the menu covers the main window there";
    (void)main;
}

TEST_F(Paint, a_window_above_repaints_after_the_one_below_drew_over_it) {
    paint_normally();
    HWND main = create(WS_VISIBLE, 0, 0, 800, 600);
    HWND box = create_owned(main);
    run_queue();
    painted.clear();
    // Only the main window is invalidated here. The box is painted as well, and after it, because
    // the drawing below went over the box's pixels.
    InvalidateRect(main, nullptr, FALSE);
    run_queue();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].hwnd, main);
    EXPECT_EQ(painted[1].hwnd, box);
}

}  // namespace
}  // namespace user_test
