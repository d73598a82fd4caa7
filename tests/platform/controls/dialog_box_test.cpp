// Modal dialogs from templates: the program's four dialogs at their pixel rectangles,
// WM_INITDIALOG's value, Escape, Enter and Space, EndDialog's value, nesting with the owners
// disabled and enabled again on every way out, painting beneath an open dialog, template
// fonts, and malformed templates.
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace controls_test {
namespace {

// Runs dialogs from in-memory templates and checks how they affect their controls, the focus, the
// owner window and the value returned to the caller. A test puts a lambda in current_procedure(),
// which test_dialog_proc calls for the dialog's messages, then starts a dialog that blocks until
// the lambda ends it or another way out is taken. Code after the call therefore sees results the
// lambda left in captured locals. Whatever must happen while a dialog is open has to be queued,
// posted or put on a timer from inside the lambda, because the test body is waiting. Nested
// dialogs re-enter the same lambda, which must tell them apart.
class ProgramDialog : public ModalDialog, public testing::WithParamInterface<fixtures::DialogRecord> {};

// Each control lands at twice its table values from the dialog's corner, and moving the
// dialog the way the program centres it takes the controls along.
TEST_P(ProgramDialog, opens_at_twice_its_table_size_with_every_control_at_twice_its_table_place) {
    const fixtures::DialogRecord& record = GetParam();
    // Set inside the lambda and checked after the dialog closes, so the test cannot pass with the
    // expectations in the lambda never reached.
    bool initialised = false;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
        if (message != WM_INITDIALOG)
            return FALSE;
        initialised = true;
        EXPECT_EQ(lParam, 0x5150);
        RECT client{};
        GetClientRect(dialog, &client);
        // Client and window rectangles are equal because the template style is a bare WS_POPUP,
        // with no border or caption. 180 x 180 units give 360 x 360 pixels.
        EXPECT_EQ(client, (RECT{0, 0, 2 * record.cx, 2 * record.cy}));
        EXPECT_EQ(window_rect(dialog), (RECT{0, 0, 2 * record.cx, 2 * record.cy}));

        // Centres on an 800 x 600 screen: a 360 x 360 dialog goes to (220, 120), and the 800 x 600
        // ending screen stays at (0, 0).
        int x = (800 - 2 * record.cx) / 2, y = (600 - 2 * record.cy) / 2;
        MoveWindow(dialog, x, y, 2 * record.cx, 2 * record.cy, FALSE);
        EXPECT_EQ(window_rect(dialog), (RECT{x, y, x + 2 * record.cx, y + 2 * record.cy}));
        for (const fixtures::ItemRecord& item : record.items) {
            SCOPED_TRACE(item.id);
            HWND control = GetDlgItem(dialog, item.id);
            EXPECT_NE(control, nullptr);
            EXPECT_EQ(GetDlgCtrlID(control), item.id);
            // write_item adds WS_CHILD to the style from the table, so the expected value adds it
            // too. The comparison is exact: an extra style bit on the control fails the test.
            EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)), item.style | WS_CHILD);
            EXPECT_EQ(window_rect(control), (RECT{x + 2 * item.x, y + 2 * item.y, x + 2 * (item.x + item.cx),
                                                  y + 2 * (item.y + item.cy)}));
        }
        // The second move takes the other route, SetWindowPos. SWP_NOSIZE makes it ignore the two
        // zero sizes, so the dialog must keep its width and height.
        SetWindowPos(dialog, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(window_rect(dialog), (RECT{10, 20, 10 + 2 * record.cx, 20 + 2 * record.cy}));
        // One control is enough to show that the children followed. For the information menu it is
        // id 1 at (39, 124) units, now expected at (10 + 78, 20 + 248) = (88, 268).
        const fixtures::ItemRecord& first = record.items.front();
        EXPECT_EQ(window_rect(GetDlgItem(dialog, first.id)),
                  (RECT{10 + 2 * first.x, 20 + 2 * first.y, 10 + 2 * (first.x + first.cx), 20 + 2 * (first.y + first.cy)}));
        EndDialog(dialog, 77);
        return TRUE;
    };
    EXPECT_EQ(run(record.name, 0x5150), 77);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// The record's name becomes the test name's suffix, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(FourDialogs, ProgramDialog, testing::ValuesIn(fixtures::program_dialogs()),
                         [](const testing::TestParamInfo<fixtures::DialogRecord>& info) {
                             return std::string(info.param.name);
                         });

// Where the program's dialogs show their controls, in pixels from the dialog's corner.
struct PixelPlace {
    const char* dialog;
    int id;
    // Left, top, right and bottom edges, not a position and a size.
    RECT rect;
};

// These pixels are written out, not computed from the unit tables, so a wrong table value shows up
// here even though ProgramDialog, which derives its expectations from the same tables, would still
// pass. Button 110 at (39, 35), sized 104 x 23 units, gives {78, 70, 286, 116}.
const std::vector<PixelPlace>& pixel_places() {
    static const std::vector<PixelPlace> places = {
        {"information_menu", 110, {78, 70, 286, 116}},   {"information_menu", 111, {78, 136, 286, 182}},
        {"information_menu", 1, {78, 248, 286, 294}},    {"print_options", 112, {78, 106, 288, 130}},
        {"print_options", 113, {78, 140, 288, 164}},     {"print_options", 114, {78, 174, 288, 198}},
        {"print_options", 1, {128, 300, 224, 346}},      {"about", 2500, {164, 44, 196, 76}},
        {"about", 2501, {0, 96, 360, 114}},              {"about", 2502, {0, 116, 360, 134}},
        {"about", 2503, {0, 160, 360, 178}},             {"about", 2506, {0, 178, 360, 196}},
        {"about", 2504, {0, 204, 360, 222}},             {"about", 2505, {0, 222, 360, 240}},
        {"about", 2509, {0, 250, 360, 268}},             {"about", 1, {128, 300, 224, 346}},
        {"ending_screen", 1, {354, 544, 450, 590}},
    };
    return places;
}

TEST_F(ModalDialog, the_program_dialogs_show_their_controls_at_their_pixel_places) {
    for (const char* name : {"information_menu", "print_options", "about", "ending_screen"}) {
        SCOPED_TRACE(name);
        // Replaced on each round. Capturing the loop's name by reference works because run()
        // returns before the round ends.
        current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
            if (message != WM_INITDIALOG)
                return FALSE;
            // The template header places the dialog at (0, 0) and nothing moves it here, so screen
            // rectangles equal offsets from the dialog's corner.
            for (const PixelPlace& place : pixel_places()) {
                if (std::string(place.dialog) != name)
                    continue;
                SCOPED_TRACE(place.id);
                EXPECT_EQ(window_rect(GetDlgItem(dialog, place.id)), place.rect);
            }
            EndDialog(dialog, 1);
            return TRUE;
        };
        EXPECT_EQ(run(name), 1);
    }
}

// One template style and the screen rectangle it must lead to, in pixels.
struct Placement {
    const char* name;
    DWORD style;
    RECT expected;
    friend void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }
};

class DialogPlacement : public ModalDialog, public testing::WithParamInterface<Placement> {};

// A 100 x 50 unit dialog whose template puts it at (10, 20) units.
TEST_P(DialogPlacement, puts_the_dialog_where_its_template_says) {
    // Written field by field because write_header fixes the position at (0, 0). After the style
    // and a zero extended style come the item count, x, y, width, height and three empty texts for
    // menu, class and title.
    fixtures::TemplateBytes out;
    out.dword(GetParam().style);
    out.dword(0);
    for (WORD v : {0, 10, 20, 100, 50, 0, 0, 0})
        out.word(v);
    RECT seen{};
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            seen = window_rect(dialog);
            EndDialog(dialog, 1);
        }
        return FALSE;
    };
    EXPECT_EQ(run(out.bytes(), owner), 1);
    EXPECT_EQ(seen, GetParam().expected);
}

// At its position, (10, 20) units become (20, 40) and 100 x 50 units become 200 x 100 pixels,
// ending at (220, 140). With DS_CENTER the template's position is ignored: (800 - 200) / 2 = 300
// and (600 - 100) / 2 = 250.
INSTANTIATE_TEST_SUITE_P(Styles, DialogPlacement,
                         testing::Values(Placement{"at_its_position", WS_POPUP, {20, 40, 220, 140}},
                                         Placement{"centred_on_the_screen", WS_POPUP | DS_CENTER, {300, 250, 500, 350}}),
                         [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST(DialogUnits, base_units_are_8_by_16_so_a_dialog_unit_is_two_pixels) {
    // The low word is the horizontal base unit and the high word the vertical one. A dialog unit
    // is a quarter of the first and an eighth of the second: 8 / 4 = 2 and 16 / 8 = 2 pixels.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    RECT rect{39, 124, 39 + 104, 124 + 23};
    ASSERT_TRUE(MapDialogRect(nullptr, &rect));
    EXPECT_EQ(rect, (RECT{78, 248, 286, 294}));
}

// A key pressed in one of the program's dialogs and the command id it must produce.
struct KeyCase {
    const char* name;
    const char* dialog;
    int focus_id;  // 0: the default focus
    int key;
    int expected_command;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class DialogKey : public ModalDialog, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKey, sends_the_command_of_its_button) {
    const KeyCase& key = GetParam();
    std::vector<int> commands;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // Queued before the modal loop starts, so the key is waiting when the loop first
            // fetches input, after the focus has been settled below.
            queue_key(key.key);
            if (key.focus_id) {
                SetFocus(GetDlgItem(dialog, key.focus_id));
                // FALSE tells the dialog manager that the procedure has set the focus itself. TRUE
                // would let it move the focus to its default control and undo the SetFocus.
                return FALSE;
            }
            return TRUE;
        }
        if (message == WM_COMMAND) {
            // Keeps the whole wParam, so the notification code in the high word is checked along
            // with the id.
            commands.push_back(static_cast<int>(wParam));
            // The offset of 300 keeps the result apart from the failure values 0 and -1: IDCANCEL
            // (2) gives 302 and button 111 gives 411.
            EndDialog(dialog, 300 + LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run(key.dialog), 300 + key.expected_command);
    EXPECT_EQ(commands, (std::vector<int>{static_cast<int>(MAKEWPARAM(key.expected_command, BN_CLICKED))}));
}

// The ending screen has no control with id IDCANCEL, so its case shows that Escape sends the
// command without one. No button in these templates has the default push button style, so Enter is
// expected to fall back to IDOK, even with the focus on 110. Space goes to the focused button,
// here 111.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKey,
    testing::Values(KeyCase{"escape_is_idcancel", "information_menu", 0, VK_ESCAPE, IDCANCEL},
                    KeyCase{"escape_is_idcancel_with_no_cancel_button", "ending_screen", 0, VK_ESCAPE, IDCANCEL},
                    KeyCase{"enter_on_a_focused_owner_drawn_button_is_the_default", "information_menu", 110, VK_RETURN,
                            IDOK},
                    KeyCase{"enter_elsewhere_is_the_default_button", "print_options", 0, VK_RETURN, IDOK},
                    KeyCase{"space_clicks_the_focused_button", "information_menu", 111, VK_SPACE, 111}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(ModalDialog, a_click_on_an_owner_drawn_dialog_button_draws_it_and_ends_the_dialog) {
    std::vector<UINT> drawn_states;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                // (98, 268) lies within the button's rectangle, {78, 248, 286, 294}, as the dialog
                // sits at the screen's corner.
                queue_click(78 + 20, 248 + 20);  // the Done button at (78, 248)
                return TRUE;
            case WM_DRAWITEM: {
                auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                // ODA_SELECT picks out the redraws caused by pressing and releasing. The first
                // full drawing and focus changes have other actions and would add entries to the
                // list.
                if (item->CtlID == IDOK && item->itemAction == ODA_SELECT)
                    drawn_states.push_back(item->itemState & ODS_SELECTED);
                return TRUE;
            }
            case WM_COMMAND:
                EndDialog(dialog, static_cast<INT_PTR>(wParam));
                return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("information_menu"), MAKEWPARAM(IDOK, BN_CLICKED));
    // The button is drawn pressed on mouse down and released on mouse up, once each and in that
    // order.
    EXPECT_EQ(drawn_states, (std::vector<UINT>{ODS_SELECTED, 0}));
}

// The information menu opens the About dialog from a timer: while the inner one is open,
// both owners are disabled, and the main window beneath still gets its timer and paint.
TEST_F(ModalDialog, nested_dialogs_disable_each_owner_and_enable_it_again_in_turn) {
    // Handles in order of opening. Its size tells the shared procedure which dialog is being
    // initialised, and the handles serve to check at the end that both windows are gone.
    std::vector<HWND> open;
    INT_PTR inner_result = 0;
    bool owner_painted_beneath = false;
    bool owner_timer_beneath = false;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            open.push_back(dialog);
            if (open.size() == 1) {
                SetTimer(dialog, 1, 1, nullptr);
            } else {
                // Drops what the owner recorded earlier, so a paint or timer found later must have
                // arrived after the inner dialog was created.
                clear_records();
                InvalidateRect(owner, nullptr, FALSE);
                SetTimer(owner, 9, 1, nullptr);
                // The inner dialog stays open for 30 ms, leaving the owner's 1 ms timer and its
                // pending paint time to be dispatched by the inner loop.
                SetTimer(dialog, 2, 30, nullptr);
            }
            return TRUE;
        }
        if (message == WM_TIMER && wParam == 1) {
            // Must come before the nested run(): the inner loop also dispatches the outer dialog's
            // timers, so a live timer 1 would open another dialog each time it fired.
            KillTimer(dialog, 1);
            // Blocks here in a second modal loop until timer 2 ends the inner dialog. The outer
            // dialog is passed as owner, which is what makes it the window disabled next.
            inner_result = run(fixtures::build_template(program_dialog("about")), dialog);
            // Closing the inner dialog enables its own owner alone. The main window stays disabled
            // until the outer dialog ends.
            EXPECT_TRUE(IsWindowEnabled(dialog));
            EXPECT_FALSE(IsWindowEnabled(owner));
            EndDialog(dialog, 11);
            return TRUE;
        }
        if (message == WM_TIMER && wParam == 2) {
            KillTimer(dialog, 2);
            EXPECT_FALSE(IsWindowEnabled(open[0]));
            EXPECT_FALSE(IsWindowEnabled(owner));
            // Read before EndDialog, while the inner dialog is still open.
            owner_painted_beneath = !records(WM_PAINT).empty();
            owner_timer_beneath = !records(WM_TIMER).empty();
            EndDialog(dialog, 22);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("information_menu"), 11);
    // Timer 9 belongs to the owner window, so closing the dialogs does not stop it.
    KillTimer(owner, 9);
    EXPECT_EQ(inner_result, 22);
    EXPECT_TRUE(owner_painted_beneath);
    EXPECT_TRUE(owner_timer_beneath);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(open.size(), 2u);
    for (HWND dialog : open)
        EXPECT_FALSE(IsWindow(dialog));
}

// Escape in a dialog opened from a dialog ends the inner one only, and the outer one's
// button has the focus again.
TEST_F(ModalDialog, escape_in_a_nested_dialog_ends_only_that_dialog) {
    std::vector<std::pair<int, WPARAM>> commands;  // (nesting depth, command)
    int depth = 0;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG:
                ++depth;
                // The first dialog gets a click at (98, 90), inside button 110, and the second one
                // gets Escape.
                if (depth == 1)
                    queue_click(78 + 20, 70 + 20);  // About, at (78, 70)
                else
                    queue_key(VK_ESCAPE);
                return TRUE;
            case WM_DRAWITEM:
                return TRUE;
            case WM_COMMAND:
                commands.emplace_back(depth, wParam);
                if (LOWORD(wParam) == 110) {
                    // Returns when Escape has ended the inner dialog. Its WM_INITDIALOG raised
                    // depth to 2, so its command is recorded with 2 before depth goes back to 1
                    // below.
                    run(fixtures::build_template(program_dialog("about")), dialog);
                    --depth;
                    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 110));  // the clicked button has it back
                    // Keeps the outer dialog open another 30 ms, so that an Escape reaching it as
                    // well would show. It would then end with IDCANCEL instead of 99 and leave a
                    // third command.
                    SetTimer(dialog, 1, 30, nullptr);
                } else {
                    EndDialog(dialog, LOWORD(wParam));
                }
                return TRUE;
            case WM_TIMER:
                KillTimer(dialog, 1);
                EndDialog(dialog, 99);
                return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("information_menu"), 99);
    EXPECT_EQ(commands, (std::vector<std::pair<int, WPARAM>>{{1, MAKEWPARAM(110, BN_CLICKED)},
                                                             {2, MAKEWPARAM(IDCANCEL, BN_CLICKED)}}));
}

// A dialog stays above its owner even when the owner is given the focus while it is open.
TEST_F(ModalDialog, a_dialog_stays_above_its_owner_when_the_owner_takes_the_focus) {
    bool checked = false;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // Posted, so the check runs from the modal loop once the dialog is open, not during
            // its creation.
            PostMessageA(dialog, kLeaveNow, 0, 0);
            return TRUE;
        }
        if (message == kLeaveNow) {
            // A disabled window cannot take the focus, so the owner is enabled just for the
            // SetFocus call and then disabled again, as a modal dialog's owner should be.
            EnableWindow(owner, TRUE);
            SetFocus(owner);
            EnableWindow(owner, FALSE);
            // (20, 20) is inside the 360 x 360 dialog but above its first control, which starts at
            // y = 44. The hit is thus the dialog itself, or the owner if that had come to the
            // front.
            EXPECT_EQ(WindowFromPoint(POINT{20, 20}), dialog);
            checked = true;
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("about"), 1);
    EXPECT_TRUE(checked);
}

// A DS_SETFONT template: the dialog procedure hears of the font before WM_INITDIALOG and
// every control gets it.
TEST_F(ModalDialog, a_template_font_is_given_to_the_dialog_and_its_controls) {
    fixtures::TemplateBytes out;
    fixtures::write_header(out, WS_POPUP | DS_SETFONT, 100, 50);
    // With DS_SETFONT the header continues after the title with a point size and a face name. They
    // must come before the first item, which write_item aligns to 4 bytes.
    out.word(12);
    out.text("arial");
    fixtures::write_item(out, {7, "STATIC", "Hello", 0, 0, 100, 10, fixtures::kCentredText});
    // write_header leaves the count at 0, which would make the dialog open without the control.
    out.patch_word(fixtures::kItemCountOffset, 1);
    std::vector<UINT> order;
    LRESULT dialog_font = 0, control_font = 0;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_SETFONT) {
            order.push_back(message);
            dialog_font = static_cast<LRESULT>(wParam);
        }
        if (message == WM_INITDIALOG) {
            order.push_back(message);
            // Asked during WM_INITDIALOG, so the control must have its font by then.
            control_font = SendDlgItemMessageA(dialog, 7, WM_GETFONT, 0, 0);
            EndDialog(dialog, 1);
        }
        return FALSE;
    };
    EXPECT_EQ(run(out.bytes(), owner), 1);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    // Without this, the next check would also pass if neither the dialog nor its control had a
    // font.
    EXPECT_NE(dialog_font, 0);
    EXPECT_EQ(control_font, dialog_font);
}

struct WayOut {
    const char* name;
    // Called with the open dialog from a message posted after it was shown; null: the way
    // out is taken during WM_INITDIALOG.
    void (*leave)(HWND dialog);
    INT_PTR expected_result;
    // Whether a WM_QUIT must still be in the queue after the dialog has returned, for the caller's
    // own message loop to find.
    bool quit_posted;
    friend void PrintTo(const WayOut& c, std::ostream* os) { *os << c.name; }
};

class DialogWayOut : public ModalDialog, public testing::WithParamInterface<WayOut> {};

TEST_P(DialogWayOut, leaves_the_owner_enabled) {
    const WayOut& way = GetParam();
    bool owner_disabled_while_open = false;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            if (!way.leave)
                EndDialog(dialog, 5);
            else
                PostMessageA(dialog, kLeaveNow, 0, 0);
            return TRUE;
        }
        if (message == kLeaveNow) {
            // Sampled before leaving, since the way out itself enables the owner again.
            owner_disabled_while_open = !IsWindowEnabled(owner);
            way.leave(dialog);
            return TRUE;
        }
        return FALSE;
    };
    EXPECT_EQ(run("about"), way.expected_result);
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The flag is set while handling kLeaveNow, which is not posted when the dialog ends during
    // WM_INITDIALOG.
    if (way.leave) {
        EXPECT_TRUE(owner_disabled_while_open);
    }
    MSG msg;
    // PM_REMOVE also takes the WM_QUIT out, so it cannot end a message loop that runs later. The
    // filter leaves other messages in the queue.
    EXPECT_EQ(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, way.quit_posted);
}

// A dialog that is destroyed or interrupted by WM_QUIT never gets a value from EndDialog, and 0 is
// expected for both. The quit message must also be posted again after the modal loop has taken it.
INSTANTIATE_TEST_SUITE_P(
    Ways, DialogWayOut,
    testing::Values(WayOut{"end_dialog_during_initialisation", nullptr, 5, false},
                    WayOut{"end_dialog", [](HWND dialog) { EndDialog(dialog, 6); }, 6, false},
                    WayOut{"dialog_destroyed", [](HWND dialog) { DestroyWindow(dialog); }, 0, false},
                    WayOut{"quit_message", [](HWND) { PostQuitMessage(3); }, 0, true}),
    [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// The dialog may enable its owner on closing only if it was the one to disable it.
TEST_F(ModalDialog, an_owner_disabled_before_the_dialog_stays_disabled_after_it) {
    EnableWindow(owner, FALSE);
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            PostMessageA(dialog, kLeaveNow, 0, 0);
        if (message == kLeaveNow)
            EndDialog(dialog, 1);
        return FALSE;
    };
    EXPECT_EQ(run("about"), 1);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EnableWindow(owner, TRUE);
}

TEST_F(ModalDialog, a_child_window_given_as_owner_makes_its_top_level_window_the_owner) {
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, owner, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    HWND dialog_owner = nullptr;
    BOOL owner_enabled_inside = TRUE;
    current_procedure() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG)
            PostMessageA(dialog, kLeaveNow, 0, 0);
        if (message == kLeaveNow) {
            // For a pop-up window GetParent returns the owner, so this shows which window the
            // dialog really took.
            dialog_owner = GetParent(dialog);
            owner_enabled_inside = IsWindowEnabled(owner);
            EndDialog(dialog, 1);
        }
        return FALSE;
    };
    EXPECT_EQ(run(fixtures::build_template(program_dialog("about")), child), 1);
    EXPECT_EQ(dialog_owner, owner);
    // The top-level window is the one disabled. Disabling just the child passed in would leave the
    // rest of the window open to input.
    EXPECT_FALSE(owner_enabled_inside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(child);
}

// A named way to spoil a template. The bytes are built by a function when the test runs.
struct BadTemplate {
    const char* name;
    std::vector<std::byte> (*bytes)();
    friend void PrintTo(const BadTemplate& c, std::ostream* os) { *os << c.name; }
};

class MalformedDialog : public ModalDialog, public testing::WithParamInterface<BadTemplate> {};

// The template sits in a block of exactly its own size, so a read past it is caught.
TEST_P(MalformedDialog, fails_with_minus_one_and_creates_nothing) {
    int calls = 0;
    current_procedure() = [&](HWND, UINT, WPARAM, LPARAM) -> INT_PTR {
        ++calls;
        return FALSE;
    };
    std::vector<std::byte> bytes = GetParam().bytes();
    // run() is not used here because its 4096-byte block pads the template with zeros, so a read
    // past the end would find valid memory.
    HGLOBAL block = template_in_block(bytes, bytes.size());
    blocks.push_back(block);
    INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                             static_cast<LPCDLGTEMPLATEA>(GlobalLock(block)), owner,
                                             test_dialog_proc, 0);
    // -1 means the dialog could not be created, as distinct from 0, which a destroyed dialog
    // gives. The procedure must not have been called at all, and the owner must not be left
    // disabled.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// Changes a copy of the record, as the table behind program_dialog is shared by all tests.
std::vector<std::byte> about_with(void (*change)(fixtures::DialogRecord&)) {
    fixtures::DialogRecord record = program_dialog("about");
    change(record);
    return fixtures::build_template(record);
}

// The unknown class is on the fourth item, so three valid controls come before the failure, and
// the unsupported button type is on the last item.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDialog,
    testing::Values(
        BadTemplate{"truncated",
                    [] {
                        std::vector<std::byte> bytes = fixtures::build_template(program_dialog("about"));
                        // Cuts off the last item's creation data word and one byte of its text's
                        // terminator.
                        bytes.resize(bytes.size() - 3);
                        return bytes;
                    }},
        BadTemplate{"item_count_larger_than_the_data",
                    [] {
                        std::vector<std::byte> bytes = fixtures::build_template(program_dialog("about"));
                        // The dialog has 9 items, so a count of 10 sends the reader past the last
                        // one. The count is little-endian, and setting its low byte is enough.
                        bytes[fixtures::kItemCountOffset] = std::byte{10};
                        return bytes;
                    }},
        BadTemplate{"unknown_class",
                    [] { return about_with([](fixtures::DialogRecord& r) { r.items[3].class_name = "NOSUCHCLASS"; }); }},
        BadTemplate{"button_type_outside_the_subset",
                    [] { return about_with([](fixtures::DialogRecord& r) { r.items.back().style = WS_VISIBLE | BS_CHECKBOX; }); }}),
    [](const testing::TestParamInfo<BadTemplate>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controls_test
