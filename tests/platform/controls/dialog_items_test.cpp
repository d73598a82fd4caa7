// Reaching a dialog's controls by id: radio buttons that the program checks and unchecks,
// texts, and ids that name no control.
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace controls_test {
namespace {

// The print options dialog: the program checks the buttons; a click only reports.
TEST_F(ModalDialog, radio_buttons_in_a_dialog_are_checked_by_the_program_alone) {
    // One entry per click command, holding the three check states as they were when the command
    // arrived.
    std::vector<std::vector<UINT>> checks_at_click;
    auto checks = [](HWND dialog) {
        return std::vector<UINT>{IsDlgButtonChecked(dialog, 112), IsDlgButtonChecked(dialog, 113),
                                 IsDlgButtonChecked(dialog, 114)};
    };
    std::vector<UINT> after_init;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // Checks 113 and clears the others in the range 112 to 114, which gives {0, 1, 0}.
            CheckRadioButton(dialog, 112, 114, 113);
            after_init = checks(dialog);
            queue_click(78 + 30, 106 + 12);  // radio button 112 at (78, 106)
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == 112) {
            // Taken before the procedure changes anything. These are plain radio buttons, not
            // automatic ones, so the click must leave the marks at {0, 1, 0}.
            checks_at_click.push_back(checks(dialog));
            // Moving the mark takes two calls, since CheckDlgButton changes one button and leaves
            // the rest of the group alone.
            CheckDlgButton(dialog, 113, BST_UNCHECKED);
            CheckDlgButton(dialog, 112, BST_CHECKED);
            EXPECT_EQ(SendDlgItemMessageA(dialog, 112, BM_GETCHECK, 0, 0), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(dialog, 113), 0u);
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("print_options"), 1);
    EXPECT_EQ(after_init, (std::vector<UINT>{0, 1, 0}));
    // A single entry also shows that one click sent one command.
    EXPECT_EQ(checks_at_click, (std::vector<std::vector<UINT>>{{0, 1, 0}}));
}

TEST_F(ModalDialog, item_calls_reach_controls_by_id_and_nothing_for_an_unknown_id) {
    char text[64] = {};
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != WM_INITDIALOG)
            return FALSE;
        // No control in the dialog has id 4242. The calls must then fail with null, 0 or FALSE.
        EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
        EXPECT_EQ(SendDlgItemMessageA(dialog, 4242, BM_GETCHECK, 0, 0), 0);
        EXPECT_FALSE(CheckDlgButton(dialog, 4242, BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 4242), 0u);
        EXPECT_TRUE(SetDlgItemTextA(dialog, 2502, "Version 2"));
        // Read back through the window handle, so the check does not rest on another call by id.
        GetWindowTextA(GetDlgItem(dialog, 2502), text, sizeof text);
        EndDialog(dialog, 1);
        return TRUE;
    };
    EXPECT_EQ(run("about"), 1);
    EXPECT_STREQ(text, "Version 2");
}

}  // namespace
}  // namespace controls_test
