// The dialog window procedure: the background the dialog procedure chooses, and how its
// results become the results of messages.
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace controls_test {
namespace {

struct Background {
    const char* name;
    bool erase_handled;    // the procedure paints green on WM_ERASEBKGND and returns TRUE
    bool null_dialog_brush;  // the procedure answers WM_CTLCOLORDLG with the null brush
    COLORREF expected;
    friend void PrintTo(const Background& c, std::ostream* os) { *os << c.name; }
};

class DialogBackground : public ModalDialog, public testing::WithParamInterface<Background> {};

// The owner is red; the 360 x 360 dialog covers its top-left corner.
TEST_P(DialogBackground, is_what_the_dialog_procedure_chooses) {
    const Background& background = GetParam();
    COLORREF seen = 0;
    run_queue();
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                SetTimer(dialog, 1, 20, nullptr);
                return TRUE;
            case WM_ERASEBKGND:
                if (!background.erase_handled)
                    return FALSE;
                {
                    RECT rect{0, 0, 360, 360};
                    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
                    FillRect(reinterpret_cast<HDC>(wParam), &rect, green);
                    DeleteObject(green);
                }
                return TRUE;
            case WM_CTLCOLORDLG:
                return background.null_dialog_brush ? reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH)) : 0;
            case WM_TIMER:
                seen = screen_pixel(5, 5);  // paint comes before timers, so it is done
                EndDialog(dialog, 1);
                return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("about"), 1);
    EXPECT_EQ(seen, background.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogBackground,
    testing::Values(Background{"painted_by_the_procedure", true, false, RGB(0, 255, 0)},
                    Background{"null_brush_leaves_what_was_beneath", false, true, RGB(255, 0, 0)},
                    Background{"unanswered_gets_the_dialog_face", false, false, RGB(192, 192, 192)}),
    [](const testing::TestParamInfo<Background>& info) { return std::string(info.param.name); });

// A handled message answers what the procedure left in DWLP_MSGRESULT; a handled colour
// request answers the brush itself.
TEST_F(ModalDialog, results_come_from_dwlp_msgresult_except_for_colour_requests) {
    constexpr UINT kAsk = WM_USER + 60;
    HBRUSH brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    LRESULT asked = 0, coloured = 0;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                PostMessageA(dialog, kLeaveNow, 0, 0);
                return TRUE;
            case kAsk:
                SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1234);
                return TRUE;
            case WM_CTLCOLORSTATIC:
                return reinterpret_cast<INT_PTR>(brush);
            case kLeaveNow:
                asked = SendMessageA(dialog, kAsk, 0, 0);
                coloured = SendMessageA(dialog, WM_CTLCOLORSTATIC, 0, 0);
                EndDialog(dialog, 1);
                return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("about"), 1);
    EXPECT_EQ(asked, 1234);
    EXPECT_EQ(coloured, reinterpret_cast<LRESULT>(brush));
}

TEST_F(ModalDialog, closing_the_dialog_window_is_a_cancel_command) {
    std::vector<WPARAM> commands;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
            EndDialog(dialog, 2);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("ending_screen"), 2);
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)}));
}

// The print options dialog starts with the focus on a radio button, so Enter goes to the
// default button, which DM_SETDEFID changes.
TEST_F(ModalDialog, dm_setdefid_chooses_what_enter_sends) {
    LRESULT before = 0, after = 0;
    std::vector<WPARAM> commands;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            before = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            SendMessageA(dialog, DM_SETDEFID, 114, 0);
            after = SendMessageA(dialog, DM_GETDEFID, 0, 0);
            queue_key(VK_RETURN);
            return TRUE;
        }
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("print_options"), 1);
    EXPECT_EQ(before, MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_EQ(after, MAKELRESULT(114, DC_HASDEFID));
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(114, BN_CLICKED)}));
}

}  // namespace
}  // namespace controls_test
