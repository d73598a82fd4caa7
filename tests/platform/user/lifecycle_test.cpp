// A whole small program on the headless host, as WinMain runs one: its window procedure
// sees creation, showing, activation, painting, input, closing and destruction in the
// platform's order, and the loop ends with the code given to PostQuitMessage.
#include "window_fixture.h"

namespace user_test {
namespace {

class Lifecycle : public WindowTest {};

TEST_F(Lifecycle, a_program_sees_its_messages_in_order_from_creation_to_quit) {
    handler(WM_DESTROY) = [](HWND, WPARAM, LPARAM) -> LRESULT {
        PostQuitMessage(7);
        return 0;
    };
    headless::focus(false);  // the host window is not there yet
    run_queue();
    host::start();           // it appears and gets the focus
    headless::script({
        [] { headless::click(30, 40); },
        [] { headless::key('Q'); },
        [] { headless::request_close(); },
    });
    HWND hwnd = create(0, 0, 0, 800, 600);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(IsWindow(hwnd));
    std::vector<UINT> expected = {WM_NCCREATE,  WM_CREATE,    WM_SHOWWINDOW,  WM_SETFOCUS,  WM_PAINT,
                                  WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR,   WM_LBUTTONDOWN, WM_SETCURSOR,
                                  WM_LBUTTONUP, WM_KEYDOWN,   WM_CHAR,        WM_KEYUP,     WM_CLOSE,
                                  WM_KILLFOCUS, WM_DESTROY,   WM_NCDESTROY};
    EXPECT_EQ(seen_kinds({WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_SETFOCUS, WM_KILLFOCUS, WM_PAINT, WM_SETCURSOR,
                          WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_CLOSE,
                          WM_DESTROY, WM_NCDESTROY}),
              expected);
    // The host's focus arrives when it arrives; it makes the program active once.
    EXPECT_EQ(seen({WM_ACTIVATEAPP}), (std::vector<Seen>{{hwnd, WM_ACTIVATEAPP, TRUE, 0}}));
    auto down = seen({WM_LBUTTONDOWN});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].lParam, MAKELPARAM(30, 40));
}

}  // namespace
}  // namespace user_test
