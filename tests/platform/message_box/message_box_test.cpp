// Message boxes: recorded and answered by the headless host word for word, and the
// real modal box driven by keys and the mouse: its answers, its disabled owner, the
// program's painting beneath it, and its picture on top of the screen.
#include <gtest/gtest.h>

#include "headless.h"
#include "user/message_box_face.h"
#include "win32.h"

namespace {

// The fixture gives each test an 800 by 600 owner window that paints itself black, and MessageBoxA
// is called on it. By default the headless host answers from a prepared list; after
// draw_message_boxes(true) a real modal box runs instead. MessageBoxA then blocks, so input and
// checks are queued beforehand as script steps that run while the box is up. The MessageBoxFace
// tests need no window and examine the computed layout directly.
constexpr uint32_t kPanel = 0xF6F4EE, kCaptionBar = 0x345CA8;
// OwnerProc counts here and SetUp clears it, so a test can tell whether WM_PAINT arrived while a
// box was open.
int paints = 0;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Filling the whole window with black makes a screen pixel outside the box read as 0,
        // clearly different from the panel and caption colours.
        RECT all{0, 0, 800, 600};
        FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
        // The BeginPaint and EndPaint pair validates the update region; without it WM_PAINT would
        // keep coming back.
        EndPaint(hwnd, &ps);
        ++paints;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host is reset before the window is created, so that answers, scripts and recorded
        // boxes from an earlier test do not carry over.
        headless::reset();
        paints = 0;
        WNDCLASSA wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "MessageBoxOwner";
        RegisterClassA(&wc);
        owner = CreateWindowExA(0, "MessageBoxOwner", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        DestroyWindow(owner);
        headless::reset();
    }

    // Where a button of a box of this text, caption and type lies on the screen.
    static POINT ButtonCentre(const char* text, const char* caption, UINT type, int index) {
        user::MessageBoxFace face = user::layout_message_box(text, caption, type);
        // The box is centred on the 800 by 600 screen and button rectangles are relative to the
        // box. With a width of 300, left is 250, and a button from 100 to 180 has its centre at
        // 250 + 140 = 390. The text, caption and type must match those given to MessageBoxA, or
        // the layout differs and the click misses.
        int left = (800 - face.width) / 2, top = (600 - face.height) / 2;
        const RECT& r = face.buttons[index].rect;
        return POINT{left + (r.left + r.right) / 2, top + (r.top + r.bottom) / 2};
    }

    HWND owner = nullptr;
};

}  // namespace

TEST_F(MessageBoxTest, the_headless_host_records_each_box_and_answers_from_the_script) {
    // Three answers serve four boxes and are used in order, so the last box has to fall back on
    // its default button.
    headless::answer_message_boxes({IDOK, IDRETRY, IDCANCEL});
    EXPECT_EQ(MessageBoxA(owner, "Could not start timer.", "Start Up", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(MessageBoxA(owner, "There is not enough memory to play this game.", "Error", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(MessageBoxA(owner, "at line 97 in file Drawbrdr: \"DeleteObject ( HBMSave )\": OK to continue.",
                          "ASSERTION FAILURE", MB_OKCANCEL | MB_ICONHAND | MB_TASKMODAL),
              IDCANCEL);
    EXPECT_EQ(MessageBoxA(owner, "No answer left.", nullptr, MB_RETRYCANCEL), IDRETRY) << "the default button";
    const auto& boxes = headless::message_boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, "Could not start timer.");
    EXPECT_EQ(boxes[0].caption, "Start Up");
    EXPECT_EQ(boxes[0].flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[2].caption, "ASSERTION FAILURE");
    EXPECT_EQ(boxes[2].flags, unsigned(MB_OKCANCEL | MB_ICONHAND | MB_TASKMODAL));
    EXPECT_EQ(boxes[3].caption, "Error") << "a box without a caption is captioned Error";
}

// Each case sends its key first and Enter second. Escape gives IDCANCEL where there is a Cancel
// button and IDOK for a box with only OK.
TEST_F(MessageBoxTest, a_real_box_answers_enter_with_its_default_button_and_escape_with_cancel_or_ok) {
    struct Case {
        UINT type;
        int key;
        int expected;
    } cases[] = {
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_OK, VK_ESCAPE, IDOK},
        {MB_OK | MB_ICONEXCLAMATION, VK_RETURN, IDOK},
        {MB_RETRYCANCEL, VK_RETURN, IDRETRY},
        {MB_RETRYCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, VK_RETURN, IDCANCEL},
        {MB_OKCANCEL | MB_ICONHAND, VK_TAB, 0},  // Tab moves to Cancel; the Enter below answers
    };
    headless::draw_message_boxes(true);
    for (const Case& c : cases) {
        // The script is queued before MessageBoxA, which does not return until a step answers the
        // box.
        headless::script({
            [&] { headless::key(c.key); },
            [] { headless::key(VK_RETURN); },
        });
        int answer = MessageBoxA(owner, "Is this the right page?", "Mellowtint", c.type);
        // An expected value of 0 marks the Tab case, where the first key answers nothing: focus
        // goes from OK to Cancel and the second step's Enter gives IDCANCEL.
        EXPECT_EQ(answer, c.expected ? c.expected : IDCANCEL) << std::hex << c.type << " key " << c.key;
    }
    const auto& boxes = headless::message_boxes();
    // The size must match before the loop indexes cases by box number; records come in call order,
    // so box i belongs to case i.
    ASSERT_EQ(boxes.size(), std::size(cases)) << "each real box is recorded with its answer";
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].flags, cases[i].type);
        EXPECT_EQ(boxes[i].answer, cases[i].expected ? cases[i].expected : IDCANCEL);
        EXPECT_EQ(boxes[i].caption, "Mellowtint");
    }
}

TEST_F(MessageBoxTest, a_real_box_answers_a_click_released_on_a_button) {
    const char* text = "There is not enough memory to play this game.";
    // Index 0 is Retry and index 1 is Cancel, the order in which the layout lists the buttons.
    POINT retry = ButtonCentre(text, "Error", MB_RETRYCANCEL, 0);
    POINT cancel = ButtonCentre(text, "Error", MB_RETRYCANCEL, 1);
    headless::draw_message_boxes(true);
    headless::script({
        [&] {  // pressed on Retry but released elsewhere: no answer
            headless::press_button(retry.x, retry.y);
            // The release lands 200 pixels above Retry. If the press alone counted, MessageBoxA
            // would return IDRETRY rather than the IDCANCEL of the later click.
            headless::move_mouse(retry.x, retry.y - 200);
            headless::release_button(retry.x, retry.y - 200);
        },
        [&] { headless::click(cancel.x, cancel.y); },
    });
    EXPECT_EQ(MessageBoxA(owner, text, "Error", MB_RETRYCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, a_real_box_disables_its_owner_lies_over_the_screen_and_lets_the_owner_paint) {
    headless::draw_message_boxes(true);
    int paints_before = 0;
    headless::script({
        [&] {
            // These checks sit inside a step because the owner is disabled only while the box is
            // open; it is enabled again once MessageBoxA has returned.
            EXPECT_FALSE(IsWindowEnabled(owner));
            EXPECT_EQ(headless::pixel(400, 300), kPanel) << "the box is in the middle of the screen";
            EXPECT_EQ(headless::pixel(5, 5), 0u) << "the owner's black around it";
            // The count is taken before the invalidation, and the repaint is looked for in the
            // next step, after the box has had a chance to dispatch messages.
            paints_before = paints;
            InvalidateRect(owner, nullptr, FALSE);
        },
        [&] {
            EXPECT_GT(paints, paints_before) << "WM_PAINT still reaches the program";
            EXPECT_EQ(headless::pixel(400, 300), kPanel) << "the program's painting stays beneath the box";
            user::MessageBoxFace face = user::layout_message_box("Could not start timer.", "Start Up", MB_OK | MB_ICONEXCLAMATION);
            // The layout is computed again from the same arguments to find the top edge of the
            // centred box; 3 pixels below it lies in the caption bar.
            int top = (600 - face.height) / 2;
            EXPECT_EQ(headless::pixel(400, top + 3), kCaptionBar);
            // The earlier step sends no input, so this Enter is what ends the modal box.
            headless::key(VK_RETURN);
        },
    });
    EXPECT_EQ(MessageBoxA(owner, "Could not start timer.", "Start Up", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    headless::script({[] {}});
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The focus is an index into the buttons, so MB_DEFBUTTON2 gives 1. An escape answer of 0 means
// Escape has no answer, as in the types without OK or Cancel.
TEST(MessageBoxFace, lays_out_the_buttons_of_each_type) {
    struct Case {
        UINT type;
        std::vector<int> ids;
        int focus, escape;
    } cases[] = {
        {MB_OK, {IDOK}, 0, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, 0, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, 1, IDCANCEL},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, 0, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, 0, 0},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0, 0},
    };
    for (const Case& c : cases) {
        user::MessageBoxFace face = user::layout_message_box("Text", "Caption", c.type);
        std::vector<int> ids;
        for (const auto& b : face.buttons) {
            ids.push_back(b.id);
            EXPECT_GE(b.rect.left, 0);
            EXPECT_LE(b.rect.right, face.width);
            EXPECT_LE(b.rect.bottom, face.height);
            // Buttons must start at or below the bottom of the text, so the two cannot overlap.
            EXPECT_GE(b.rect.top, face.text_rect.bottom);
        }
        EXPECT_EQ(ids, c.ids) << std::hex << c.type;
        EXPECT_EQ(face.focus, c.focus) << std::hex << c.type;
        EXPECT_EQ(face.escape_answer, c.escape) << std::hex << c.type;
    }
}

TEST(MessageBoxFace, wraps_long_text_and_makes_room_for_the_icon) {
    std::string words;
    // Thirty repeats of a seven-character word make 210 characters, too long for one line within
    // the 420 pixel limit checked below.
    for (int i = 0; i < 30; ++i) words += "colour ";
    user::MessageBoxFace plain = user::layout_message_box(words, "Caption", MB_OK);
    user::MessageBoxFace icon = user::layout_message_box(words, "Caption", MB_OK | MB_ICONEXCLAMATION);
    user::MessageBoxFace short_text = user::layout_message_box("Hi", "Caption", MB_OK);
    EXPECT_LE(plain.text_rect.right - plain.text_rect.left, 420);
    EXPECT_GT(plain.text_rect.bottom - plain.text_rect.top, 40) << "several lines";
    EXPECT_LE(plain.width, 800);
    // The same text is laid out with and without an icon, so the difference of 44 pixels is the
    // room made for the icon alone.
    EXPECT_EQ(icon.text_rect.left - plain.text_rect.left, 32 + 12);
    EXPECT_GE(short_text.width, 240);
    EXPECT_LT(short_text.height, plain.height);
}
