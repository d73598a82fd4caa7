// The button control: owner-drawn push buttons driven by the mouse and by BM_SETSTATE,
// focus, disabled buttons, WM_SETCURSOR, and radio buttons that only the program checks.
#include <gtest/gtest.h>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Drives button controls on a recording owner window and compares the messages, focus, capture,
// state bits and screen pixels that result. A test creates its button through OwnerWindow, injects
// mouse input or sends button messages, and then reads the records or the screen. Records pile up
// until clear_records, so whatever the set-up causes has to be dispatched and cleared before the
// action under test.
constexpr DWORD kOwnerDraw = BS_OWNERDRAW;
constexpr int kId = 1007;
// The button sits at (100, 100), 96 x 46, on the full-screen owner.
constexpr int kInsideX = 130, kInsideY = 120;
// The button covers x 100 to 195 and y 100 to 145, so this point misses it but still lies on the
// owner.
constexpr int kOutsideX = 400, kOutsideY = 400;

class OwnerDrawnButton : public OwnerWindow {
protected:
    void SetUp() override {
        OwnerWindow::SetUp();
        button = create_button(kOwnerDraw, kId, 100, 100, 96, 46);
        // Dispatch the new button's first drawing now, so that its records are cleared here and
        // not counted in a test.
        run_queue();
        clear_records();
    }
    HWND button = nullptr;
};

TEST_F(OwnerDrawnButton, a_click_draws_focus_press_and_release_before_the_command_arrives) {
    click(kInsideX, kInsideY);
    std::vector<Recorded> seen;
    // Keeps the arrival order across both kinds of message, which is the point of the test, and
    // drops the cursor and paint records.
    for (const Recorded& r : records())
        if (r.message == WM_DRAWITEM || r.message == WM_COMMAND)
            seen.push_back(r);
    std::vector<Recorded> expected = {
        draw_item(kId, ODA_FOCUS, ODS_FOCUS),
        draw_item(kId, ODA_SELECT, ODS_SELECTED | ODS_FOCUS),
        draw_item(kId, ODA_SELECT, ODS_FOCUS),
        command(kId, BN_CLICKED),
    };
    for (Recorded& r : expected)
        r.control = button;
    // The first three entries are the drawings. Their rectangle is in the button's own
    // coordinates, hence the origin (0, 0); the command keeps its empty one.
    for (size_t i = 0; i < 3; ++i)
        expected[i].item_rect = RECT{0, 0, 96, 46};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(OwnerDrawnButton, the_pressed_look_follows_the_mouse_off_and_on_and_a_release_outside_sends_nothing) {
    mouse_down(kInsideX, kInsideY);
    // The capture is what lets the button go on receiving mouse moves once the pointer is outside
    // it.
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    move_mouse(kOutsideX, kOutsideY);
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    move_mouse(kInsideX + 5, kInsideY);
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    move_mouse(kOutsideX, kOutsideY);
    mouse_up(kOutsideX, kOutsideY);

    std::vector<UINT> selected;
    for (const Recorded& r : records(WM_DRAWITEM))
        if (r.code == ODA_SELECT)
            selected.push_back(r.state & ODS_SELECTED);
    // Press, leave, return and leave again make four changes. The release outside adds none, since
    // the button already looks released.
    EXPECT_EQ(selected, (std::vector<UINT>{ODS_SELECTED, 0, ODS_SELECTED, 0}));
    EXPECT_TRUE(records(WM_COMMAND).empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(OwnerDrawnButton, every_bm_setstate_redraws_before_it_returns) {
    // TRUE comes twice to show that setting the state it already has draws again. No run_queue
    // follows the send, so the drawing must have happened inside the call.
    for (WPARAM pushed : {TRUE, TRUE, FALSE}) {
        clear_records();
        SendMessageA(button, BM_SETSTATE, pushed, 0);
        std::vector<Recorded> drawn = records(WM_DRAWITEM);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].state & ODS_SELECTED, pushed ? UINT(ODS_SELECTED) : 0u);
        EXPECT_TRUE(drawn[0].has_dc);
        EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, pushed ? BST_PUSHED : 0);
    }
    EXPECT_TRUE(records(WM_COMMAND).empty());
}

TEST_F(OwnerDrawnButton, a_disabled_button_ignores_the_mouse) {
    EnableWindow(button, FALSE);
    run_queue();
    clear_records();
    click(kInsideX, kInsideY);
    EXPECT_TRUE(records(WM_COMMAND).empty());
    // Drawing a disabled button is allowed; drawing it pressed is not.
    for (const Recorded& r : records(WM_DRAWITEM))
        EXPECT_FALSE(r.state & ODS_SELECTED);
    EXPECT_NE(GetFocus(), button);
}

TEST_F(OwnerDrawnButton, the_cursor_over_a_button_is_asked_of_its_parent_first) {
    owner_behaviour().setcursor_result = true;
    move_mouse(kInsideX, kInsideY);
    std::vector<Recorded> asked = records(WM_SETCURSOR);
    ASSERT_FALSE(asked.empty());
    // The message arrives at the owner, but its wParam names the window under the pointer, the
    // button. The last record is the one taken at the final position.
    EXPECT_EQ(asked.back().control, button);
}

TEST_F(OwnerDrawnButton, a_parent_taking_the_focus_back_on_mouse_movement_has_the_button_drawn_without_focus) {
    // The owner takes the focus whenever it handles WM_SETCURSOR. The click leaves the focus on
    // the button, and the move to the outside point then makes the owner take it, so exactly one
    // drawing is expected, with no state bits left.
    owner_behaviour().setcursor_takes_focus = true;
    click(kInsideX, kInsideY);
    clear_records();
    move_mouse(kOutsideX, kOutsideY);
    EXPECT_EQ(GetFocus(), owner);
    std::vector<Recorded> drawn = records(WM_DRAWITEM);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].code, UINT(ODA_FOCUS));
    EXPECT_EQ(drawn[0].state, 0u);
}

TEST_F(OwnerWindow, a_radio_button_click_is_reported_but_only_bm_setcheck_checks_it) {
    HWND radio = create_button(BS_RADIOBUTTON, 112, 78, 106, 210, 24);
    run_queue();
    // Inside the button, which covers x 78 to 287 and y 106 to 129.
    click(85, 118);
    std::vector<Recorded> commands = records(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].id, 112u);
    EXPECT_EQ(commands[0].code, UINT(BN_CLICKED));
    EXPECT_EQ(SendMessageA(radio, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(radio, BM_GETSTATE, 0, 0) & BST_CHECKED, BST_CHECKED);
}

// One case: whether the button is checked, and the colour then expected at the middle of its
// circle. The name becomes the test's suffix.
struct RadioLook {
    const char* name;
    bool checked;
    COLORREF centre;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes.
    friend void PrintTo(const RadioLook& c, std::ostream* os) { *os << c.name; }
};

class RadioButtonPixels : public OwnerWindow, public testing::WithParamInterface<RadioLook> {};

// The radio button at (200, 200), 100 x 20, over the owner's red, with a null brush: its
// circle is drawn, the rest of it shows the red beneath.
TEST_P(RadioButtonPixels, draws_its_circle_over_the_parents_background) {
    // Set before the button exists, so that its first drawing already asks for it. The null brush
    // is a real, non-null handle, so the owner returns it instead of falling back to the default
    // handling.
    owner_behaviour().ctlcolor_brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    run_queue();
    HWND radio = create_button(BS_RADIOBUTTON, 113, 200, 200, 100, 20);
    if (GetParam().checked)
        SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
    run_queue();
    // (20 - 13) / 2 gives 3 pixels above the circle, and its middle is 6 further down, at y 209.
    int centre_y = 200 + 3 + 6;  // the 13-pixel circle is centred in the 20-pixel height
    EXPECT_EQ(screen_pixel(200 + 6, centre_y), GetParam().centre);
    EXPECT_EQ(screen_pixel(200, 200), RGB(255, 0, 0));     // corner, outside the circle
    EXPECT_EQ(screen_pixel(250, centre_y), RGB(255, 0, 0)); // where its (empty) text would be
    EXPECT_EQ(screen_pixel(299, 219), RGB(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(States, RadioButtonPixels,
                         testing::Values(RadioLook{"unchecked", false, RGB(255, 255, 255)},
                                         RadioLook{"checked", true, RGB(0, 0, 0)}),
                         [](const testing::TestParamInfo<RadioLook>& info) { return std::string(info.param.name); });

// One case: the outermost corner pixel, then the left and right edge colours, which are measured
// inside the frame if there is one.
struct PushLook {
    const char* name;
    DWORD type;
    bool pushed;
    COLORREF corner, inner_top_left, inner_bottom_right;
    friend void PrintTo(const PushLook& c, std::ostream* os) { *os << c.name; }
};

class PushButtonPixels : public OwnerWindow, public testing::WithParamInterface<PushLook> {};

// A drawn push button at (300, 300), 80 x 30: a grey face with light and dark edges that
// swap while it is pushed; the default button has a black frame around them.
TEST_P(PushButtonPixels, draws_its_face_and_edges) {
    HWND button = create_button(GetParam().type, 9, 300, 300, 80, 30, "OK");
    run_queue();
    // The state change draws before it returns, so the pixels can be read without running the
    // queue again.
    SendMessageA(button, BM_SETSTATE, GetParam().pushed, 0);
    // The default button's frame takes one pixel on each side, moving the edges from x 300 and 379
    // to 301 and 378.
    int inset = GetParam().type == BS_DEFPUSHBUTTON ? 1 : 0;
    EXPECT_EQ(screen_pixel(300, 300), GetParam().corner);
    EXPECT_EQ(screen_pixel(300 + inset, 300 + 10), GetParam().inner_top_left);
    EXPECT_EQ(screen_pixel(379 - inset, 300 + 10), GetParam().inner_bottom_right);
    EXPECT_EQ(screen_pixel(305, 305), RGB(192, 192, 192));  // the face, clear of the text
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PushButtonPixels,
    testing::Values(
        PushLook{"raised", BS_PUSHBUTTON, false, RGB(255, 255, 255), RGB(255, 255, 255), RGB(128, 128, 128)},
        PushLook{"pushed", BS_PUSHBUTTON, true, RGB(128, 128, 128), RGB(128, 128, 128), RGB(255, 255, 255)},
        PushLook{"default", BS_DEFPUSHBUTTON, false, RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128)}),
    [](const testing::TestParamInfo<PushLook>& info) { return std::string(info.param.name); });

TEST_F(OwnerWindow, button_types_outside_the_subset_are_not_created) {
    EXPECT_EQ(create_button(BS_CHECKBOX, 5, 0, 0, 10, 10), nullptr);
    // The same call with a supported type succeeds, so the refusal above comes from the type and
    // not from the other arguments.
    EXPECT_NE(create_button(BS_PUSHBUTTON, 6, 0, 0, 10, 10), nullptr);
}

}  // namespace
}  // namespace controls_test
