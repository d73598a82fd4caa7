// The four dialogs in the running program on the headless host: where they appear, what
// they draw, how they close, and that the main window ignores input meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_screen.h"
#include "page/page_buffers.h"
#include "page/page_file.h"
#include "print/print_layout.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "ui/button_bar.h"
#include "ui/dialog_template.h"
#include "ui/fonts.h"
#include "win32.h"

namespace {

using headless::pause;
using headless::Step;

// Dialog origin of the three 360 x 360 dialogs on the 800 x 600 screen.
const int DX = 220, DY = 120;

// Button centres on the screen.
const POINT infoButton = {692 + 48, 12 + 22};
const POINT quitButton = {12 + 48, 12 + 22};
// The dialog's origin, the control's corner inside the dialog and half its size add up to the
// centre: About's face is drawn at (78, 70), so the click lands at 220 + 78 + 104 = 402 across and
// 120 + 70 + 23 = 213 down. ExpectMenuShown uses the same corners for the faces, so a moved button
// has to change in both places.
const POINT aboutButton = {DX + 78 + 104, DY + 70 + 23};
const POINT printOptionsButton = {DX + 78 + 104, DY + 136 + 23};
const POINT doneButton = {DX + 78 + 104, DY + 248 + 23};
const POINT okButton = {DX + 128 + 48, DY + 300 + 23};
// Counted from the screen's corner and not from DX and DY, since the ending screen fills the whole
// 800 x 600. Its button's face starts at (354, 544), which puts the centre at (402, 567).
const POINT endingButton = {354 + 48, 544 + 23};
// i runs from 0 to 2, with the rows 34 pixels apart: the last button's centre is at y = 120 + 106
// + 68 + 12 = 306.
POINT RadioButton(int i) { return {DX + 78 + 105, DY + 106 + 34 * i + 12}; }

// The point is captured by value, because the step runs long after this function has returned.
Step Click(POINT p) { return [p] { headless::click(p.x, p.y); }; }
Step Key(int vk) { return [vk] { headless::key(vk); }; }

// Taking the script by value leaves the caller's vector as it was and lets calls be nested: the
// innermost script runs first.
std::vector<Step> Then(std::vector<Step> script, const std::vector<Step>& more) {
    Append(script, more);
    return script;
}

// A click and time for the program to show what follows.
std::vector<Step> Press(Step action) { return {std::move(action), pause(120)}; }

std::vector<Step> OpenMenu() { return Then(LeaveIntroSteps(), Press(Click(infoButton))); }

// Quit and the ending screen's button: the program ends as a child ends it, with every
// window destroyed and everything released.
std::vector<Step> QuitProgram() { return {Click(quitButton), pause(150), Click(endingButton)}; }

// The information menu as it looks when nothing is pressed.
void ExpectMenuShown() {
    // Only the top and left strips are compared with the plain background. They end at 70, and the
    // buttons start at x = 78 and y = 70, so no face reaches into them.
    const Picture background = ComposePictures({{"IntroBackGrd", 0, 0}});
    EXPECT_EQ(Mismatches(background, DX, DY, {0, 0, 360, 70}), 0) << "menu background";
    EXPECT_EQ(Mismatches(background, DX, DY, {0, 0, 70, 360}), 0) << "menu background";
    EXPECT_EQ(Mismatches(ComposePictures({{"AboutUp", 0, 0}}), DX + 78, DY + 70), 0) << "About face";
    EXPECT_EQ(Mismatches(ComposePictures({{"PrintOptUp", 0, 0}}), DX + 78, DY + 136), 0) << "Printing Options face";
    EXPECT_EQ(Mismatches(ComposePictures({{"DoneBtnUp", 0, 0}}), DX + 78, DY + 248), 0) << "Done face";
}

// The probe point (230, 130) lies just inside the dialogs' top left corner. With no dialog open
// the main window is what is found there, so a result other than null does not yet mean a dialog:
// compare it with hwndMain.
HWND DialogShown() { return TopWindowAt(DX + 10, DY + 10); }

void ExpectItemFonts(HWND dialog, const std::vector<int>& ids, HFONT font) {
    for (int id : ids)
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, id, WM_GETFONT, 0, 0)), font) << "item " << id;
}

// Pixels are stored row by row from the top, so screen point (px, py) is at (py - y) * width + px
// - x. Callers index the result by this rule.
std::vector<uint32_t> ScreenArea(int x, int y, int width, int height) {
    std::vector<uint32_t> pixels;
    for (int j = y; j < y + height; j++)
        for (int i = x; i < x + width; i++)
            pixels.push_back(headless::pixel(i, j));
    return pixels;
}

class DialogScenario : public ::testing::Test {
protected:
    // Built anew for every test, as gtest makes a fresh fixture each time, and already in place
    // when a test body starts to prepare files or failures.
    ScratchProgram program;
};

// ---- the information menu ----------------------------------------------------------

struct MenuCloser {
    // Also becomes the end of the test's name, so it has to be unique within its list and made of
    // letters and digits.
    const char* name;
    Step step;
};
// gtest finds this by argument type and prints the name for a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const MenuCloser& closer, std::ostream* out) { *out << closer.name; }

class InfoMenuClosing : public DialogScenario, public ::testing::WithParamInterface<MenuCloser> {};

TEST_P(InfoMenuClosing, the_menu_opens_centred_ignores_the_main_window_and_closes) {
    // The steps capture these locals by reference. That holds because program.Run runs the script
    // inside this same function, while they are still alive.
    std::vector<uint32_t> screenBefore, pageBefore;
    const POINT pagePoint = {100, 300};
    // A failed ASSERT inside a step leaves only that lambda, and a step that never runs fails
    // nothing. Counting at the end of each checking step, and comparing the total after the run,
    // shows that all of them were reached and completed.
    int steps = 0;
    std::vector<Step> script = LeaveIntroSteps();
    script.push_back([&] {
        screenBefore = ScreenArea(DX, DY, 360, 360);
        pageBefore = ScreenArea(70, 70, 660, 460);
        // A blank region, which a click would fill if it got through.
        ASSERT_NE(lpDib, nullptr);
        // The page is 660 x 460 with its corner at (70, 70) on the screen, and lpDib holds its
        // bottom row first. Screen point (100, 300) is column 30 of row 230 from the top, which is
        // row 459 - 230 = 229 in the buffer.
        EXPECT_EQ(lpDib[(460 - 1 - (pagePoint.y - 70)) * 660 + pagePoint.x - 70], BLANK_INDEX);
    });
    Append(script, Press(Click(infoButton)));
    script.push_back([&] {
        EXPECT_EQ(inputBlocked, 1);
        ExpectMenuShown();
        HWND menu = DialogShown();
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(menu, hwndMain);
        RECT rect;
        GetWindowRect(menu, &rect);
        EXPECT_EQ(rect.left, DX);
        EXPECT_EQ(rect.top, DY);
        EXPECT_EQ(rect.right - rect.left, 360);
        EXPECT_EQ(rect.bottom - rect.top, 360);
        ExpectItemFonts(menu, {IDOK, 110, 111}, arialBoldFonts.Get(1));
        ScratchProgram::SaveFrame("info_menu");
        // A click on the page, one on Quit and Quit's shortcut key, all meant for the main window.
        headless::click(pagePoint.x, pagePoint.y);
        // These inputs are only sent here. Their effect is looked at in the next step, after a
        // pause, so that the program has had time to act on them if it were going to.
        headless::click(quitButton.x, quitButton.y);
        headless::key('Q');
        steps++;
    });
    script.push_back(pause(300));
    script.push_back([&] {
        EXPECT_EQ(inputBlocked, 1);
        // The same point as in the lpDib check above, but ScreenArea counts rows from the top: row
        // 230 and column 30, with no flip.
        EXPECT_EQ(headless::pixel(pagePoint.x, pagePoint.y), pageBefore[230 * 660 + 30]);
        ExpectMenuShown();
        steps++;
    });
    Append(script, {GetParam().step, pause(150)});
    script.push_back([&] {
        EXPECT_EQ(inputBlocked, 0);
        // With the dialog gone the probe point belongs to the main window again, which must also
        // have the focus back, or its shortcut keys would go nowhere.
        EXPECT_EQ(DialogShown(), hwndMain);
        EXPECT_EQ(GetFocus(), hwndMain);
        EXPECT_TRUE(ScreenArea(DX, DY, 360, 360) == screenBefore) << "colouring screen back";
        EXPECT_TRUE(ScreenArea(70, 70, 660, 460) == pageBefore) << "page untouched";
        steps++;
    });
    Append(script, QuitProgram());
    program.Run(script);
    // The opening step, which takes the two copies of the screen, does not count itself; the three
    // are the open menu, the menu after the ignored input, and the closed menu.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(headless::script_finished());
}

INSTANTIATE_TEST_SUITE_P(Closers, InfoMenuClosing,
                         ::testing::Values(MenuCloser{"Done", Click(doneButton)}, MenuCloser{"Escape", Key(VK_ESCAPE)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu's buttons are owner-drawn, which are no push buttons to the dialog manager:
// Enter is the menu's default, Done, even with the focus left on About by its click.
TEST_F(DialogScenario, enter_in_the_menu_is_done_after_about_was_closed) {
    int steps = 0;
    // Escape goes to the topmost dialog, so the first key closes About alone and the menu beneath
    // is back for Enter to act on.
    program.Run(Then(Then(OpenMenu(), Press(Click(aboutButton))),
                     {Key(VK_ESCAPE), pause(100),
                      [&] {
                          EXPECT_EQ(inputBlocked, 1) << "the menu is open again";
                          ExpectMenuShown();
                          steps++;
                      },
                      Key(VK_RETURN), pause(150),
                      [&] {
                          EXPECT_EQ(inputBlocked, 0) << "Enter closed the menu";
                          EXPECT_EQ(DialogShown(), hwndMain) << "no dialog is open";
                          steps++;
                      }}));
    EXPECT_EQ(steps, 2);
}

// A second start enables the main window under the menu; the menu's input block still
// keeps clicks, characters and commands from acting on the page.
TEST_F(DialogScenario, with_the_menu_open_a_re_enabled_main_window_ignores_clicks_and_characters) {
    const POINT pagePoint = {100, 300};
    int steps = 0;
    program.Run(Then(OpenMenu(), {[&] {
                                      // A precondition for the check after the pause: if the point
                                      // were already coloured, an unchanged value there would not
                                      // show that the click was ignored.
                                      ASSERT_EQ(lpDib[(460 - 1 - (pagePoint.y - 70)) * 660 + pagePoint.x - 70],
                                                BLANK_INDEX);
                                      // A disabled window gets no mouse or keyboard input from the
                                      // system. Enabling it takes that protection away, and
                                      // inputBlocked is left as the only thing that can stop the
                                      // click.
                                      EnableWindow(hwndMain, TRUE);  // as a second start does
                                      headless::click(pagePoint.x, pagePoint.y);
                                      // Posted messages go straight to the window's queue whether
                                      // it is enabled or not, so this and the next line test the
                                      // block in the message handling itself.
                                      PostMessageA(hwndMain, WM_CHAR, 'c', 0);
                                      PostMessageA(hwndMain, WM_COMMAND, IDC_DOWN, 0);
                                  },
                                  pause(300),
                                  [&] {
                                      EXPECT_EQ(lpDib[(460 - 1 - (pagePoint.y - 70)) * 660 + pagePoint.x - 70],
                                                BLANK_INDEX)
                                          << "the click filled";
                                      EXPECT_EQ(pageCleared, 0) << "the character cleared";
                                      EXPECT_EQ(currentPage, 0) << "the command turned the page";
                                      EXPECT_EQ(inputBlocked, 1);
                                      steps++;
                                  },
                                  Key(VK_ESCAPE), pause(100)}));
    EXPECT_EQ(steps, 1);
}

// ---- the About dialog --------------------------------------------------------------

struct AboutLine {
    int id;
    int y;  // top of its 18-pixel band in the dialog
};
// Sorted from top to bottom and not by id: 2506 stands between 2503 and 2504. The bands leave free
// the strips that are compared with the bare panel, such as 134 to 160, between the end of the
// 2502 band (116 + 18) and the start of 2503.
const AboutLine aboutLines[] = {{2501, 96}, {2502, 116}, {2503, 160}, {2506, 178},
                                {2504, 204}, {2505, 222}, {2509, 250}};

class AboutClosing : public DialogScenario, public ::testing::WithParamInterface<MenuCloser> {};

TEST_P(AboutClosing, about_shows_icon_and_texts_over_its_pictures_and_returns_to_the_menu) {
    int steps = 0;
    program.Run(Then(Then(Then(OpenMenu(), Press(Click(aboutButton))),
                     {[&] {
                          EXPECT_EQ(inputBlocked, 1) << "still blocked by the menu beneath";
                          // Pictures are laid over each other in list order, so the frame has to
                          // follow the background it covers.
                          const Picture panel = ComposePictures({{"IntroBackGrd", 0, 0}, {"AboutTextFrame", 18, 20}});
                          ScratchProgram::SaveFrame("about");
                          EXPECT_EQ(Mismatches(panel, DX, DY, {0, 0, 360, 44}), 0) << "above the icon";
                          EXPECT_EQ(Mismatches(panel, DX, DY, {0, 44, 20, 256}), 0) << "left margin";
                          EXPECT_EQ(Mismatches(panel, DX, DY, {0, 134, 360, 26}), 0) << "between the lines";
                          EXPECT_EQ(Mismatches(panel, DX, DY, {0, 268, 360, 32}), 0) << "below the lines";
                          // A lower bound turns the comparison round: at least 51 of the 1024
                          // pixels must differ from the bare panel, which shows that something is
                          // drawn here without fixing what. The text bands below are tested in the
                          // same way.
                          EXPECT_GT(Mismatches(panel, DX, DY, {164, 44, 32, 32}), 50) << "the icon";
                          for (const AboutLine& line : aboutLines) {
                              EXPECT_GT(Mismatches(panel, DX, DY, {0, line.y, 360, 18}), 20) << "text " << line.id;
                              EXPECT_LT(DarkestIn(DX, DY + line.y, 360, 18), 3 * 60) << "black text " << line.id;
                          }
                          EXPECT_EQ(Mismatches(ComposePictures({{"OKButtonUp", 0, 0}}), DX + 128, DY + 300), 0);
                          HWND about = DialogShown();
                          ASSERT_NE(about, nullptr);
                          ExpectItemFonts(about, {2501, 2509}, arialBoldFonts.Get(3));
                          ExpectItemFonts(about, {2504, 2505, 2506}, arialFonts.Get(1));
                          // These two items must have a font that belongs to neither set, so their
                          // handle is compared with all fourteen.
                          for (int id : {2502, 2503}) {
                              HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageA(about, id, WM_GETFONT, 0, 0));
                              for (int i = 0; i < 7; i++) {
                                  EXPECT_NE(font, arialFonts.Get(i)) << id;
                                  EXPECT_NE(font, arialBoldFonts.Get(i)) << id;
                              }
                          }
                          steps++;
                      },
                      GetParam().step, pause(150),
                      [&] {
                          // The count of the block does not drop to 0 with About: the menu is
                          // still open and holds it until the Escape that follows.
                          EXPECT_EQ(inputBlocked, 1);
                          ExpectMenuShown();
                          steps++;
                      },
                      Key(VK_ESCAPE), pause(100), [&] { EXPECT_EQ(inputBlocked, 0); steps++; }}),
                     QuitProgram()));
    EXPECT_EQ(steps, 3);
}

INSTANTIATE_TEST_SUITE_P(Closers, AboutClosing,
                         ::testing::Values(MenuCloser{"OK", Click(okButton)}, MenuCloser{"Escape", Key(VK_ESCAPE)}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the print options dialog ------------------------------------------------------

struct PrintOptionsCase {
    const char* name;
    // Four bytes with the lowest first, as a LONG lies in memory on this platform: {2, 0, 0, 0} is
    // layout 2.
    std::vector<unsigned char> file;  // "printer.dta" before the program starts
    int checkedAtOpen;                // 0 to 2, or -1 for none
    // Clicked in this order, with the checked button looked at after each one; an empty list goes
    // straight to OK or Escape.
    std::vector<int> radioClicks;     // 0 to 2
    bool ok;                          // OK, else Escape
    LONG layoutAfter;
    std::vector<unsigned char> fileAfter;
};
void PrintTo(const PrintOptionsCase& c, std::ostream* out) { *out << c.name; }

// ChoosingDefault, for example, starts from layout 2 with the third button checked, clicks the
// second and then the first, and OK stores 0. A value outside 0 to 2, such as 7, checks no button
// and survives both Escape and an OK without a choice.
const PrintOptionsCase printOptionsCases[] = {
    {"ChoosingAlternate2", {1, 0, 0, 0}, 1, {2}, true, 2, {2, 0, 0, 0}},
    {"ChoosingDefault", {2, 0, 0, 0}, 2, {1, 0}, true, 0, {0, 0, 0, 0}},
    {"EscapeAfterAChoice", {0, 0, 0, 0}, 0, {1}, false, 0, {0, 0, 0, 0}},
    {"EscapeKeepsAnOddValue", {7, 0, 0, 0}, -1, {2}, false, 7, {7, 0, 0, 0}},
    {"OddValueKeptByOk", {7, 0, 0, 0}, -1, {}, true, 7, {7, 0, 0, 0}},
    {"OkWithoutChange", {1, 0, 0, 0}, 1, {}, true, 1, {1, 0, 0, 0}},
};

// A file that cannot be opened gives an empty vector, which differs from each four-byte content
// expected here, so a missing file fails the comparison.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// -1 equals no index, so it demands that all three buttons, items 112 to 114, are unchecked.
void ExpectChecked(HWND dialog, int checked) {
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(IsDlgButtonChecked(dialog, 112 + i), i == checked ? BST_CHECKED : BST_UNCHECKED) << "radio " << i;
}

class PrintOptions : public DialogScenario, public ::testing::WithParamInterface<PrintOptionsCase> {};

TEST_P(PrintOptions, the_choice_is_stored_only_on_ok) {
    const PrintOptionsCase& c = GetParam();
    {
        // The inner block closes the stream, and so writes the bytes out, before the program is
        // started and reads the file.
        std::ofstream out("printer.dta", std::ios::binary);
        out.write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
    }
    int steps = 0;
    std::vector<Step> script = Then(OpenMenu(), Press(Click(printOptionsButton)));
    script.push_back([&] {
        HWND dialog = DialogShown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(inputBlocked, 1);
        ExpectChecked(dialog, c.checkedAtOpen);
        ExpectItemFonts(dialog, {112, 113, 114, IDOK}, arialBoldFonts.Get(1));
        steps++;
    });
    for (int radio : c.radioClicks) {
        Append(script, Press(Click(RadioButton(radio))));
        // radio is copied because the loop variable is gone by the time the script runs; the other
        // captures live until the end of the test.
        script.push_back([&, radio] {
            ExpectChecked(DialogShown(), radio);
            EXPECT_EQ(ReadFile("printer.dta"), c.file) << "nothing written before OK";
            steps++;
        });
    }
    Append(script, Press(c.ok ? Click(okButton) : Key(VK_ESCAPE)));
    script.push_back([&] {
        EXPECT_EQ(printLayout, c.layoutAfter);
        EXPECT_EQ(ReadFile("printer.dta"), c.fileAfter);
        ExpectMenuShown();
        steps++;
    });
    Append(script, Press(Click(printOptionsButton)));
    script.push_back([&] {
        // The reopened dialog must show the layout now in force. One outside 0 to 2 has no button
        // of its own, so 7 becomes -1, none checked.
        const int expected = c.layoutAfter >= 0 && c.layoutAfter <= 2 ? static_cast<int>(c.layoutAfter) : -1;
        ExpectChecked(DialogShown(), expected);
        steps++;
    });
    // Two Escapes, one for this dialog and one for the menu beneath; the Quit click that follows
    // needs a main window that accepts input again.
    Append(script, Press(Key(VK_ESCAPE)));
    Append(script, Press(Key(VK_ESCAPE)));
    Append(script, QuitProgram());
    program.Run(script);
    // Three fixed checks, at opening, after closing and at reopening, plus one for each radio
    // click: ChoosingDefault with two clicks makes five.
    EXPECT_EQ(steps, 3 + static_cast<int>(c.radioClicks.size()));
    // Read once more after the run, since neither the second visit left by Escape nor the
    // program's end may change the file.
    EXPECT_EQ(ReadFile("printer.dta"), c.fileAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintOptions, ::testing::ValuesIn(printOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogScenario, print_options_show_their_pictures_and_transparent_radio_buttons) {
    int steps = 0;
    program.Run(Then(Then(Then(OpenMenu(), Press(Click(printOptionsButton))),
                     {[&] {
                          ScratchProgram::SaveFrame("print_options");
                          const Picture panel = ComposePictures(
                              {{"IntroBackGrd", 0, 0}, {"AboutTextFrame", 18, 20}, {"PrintOptions", 54, 82}});
                          EXPECT_EQ(Mismatches(panel, DX, DY, {0, 0, 360, 106}), 0) << "above the radio buttons";
                          // The last radio button ends at 106 + 68 + 24 = 198, and the OK button
                          // starts at 300, which leaves 102 rows that must show the panel alone.
                          EXPECT_EQ(Mismatches(panel, DX, DY, {0, 198, 360, 102}), 0) << "below the radio buttons";
                          for (int i = 0; i < 3; i++) {
                              // Right of each button's circle its label shows through.
                              EXPECT_EQ(Mismatches(panel, DX, DY, {78 + 24, 106 + 34 * i, 210 - 24, 24}), 0)
                                  << "label " << i;
                              EXPECT_GT(Mismatches(panel, DX, DY, {78, 106 + 34 * i, 24, 24}), 0) << "circle " << i;
                          }
                          EXPECT_EQ(Mismatches(ComposePictures({{"OKButtonUp", 0, 0}}), DX + 128, DY + 300), 0);
                          steps++;
                      },
                      Key(VK_ESCAPE), pause(100), Key(VK_ESCAPE), pause(100)}),
                     QuitProgram()));
    EXPECT_EQ(steps, 1);
}

// ---- the ending screen ---------------------------------------------------------------

struct EndingCause {
    const char* name;
    Step step;
};
void PrintTo(const EndingCause& cause, std::ostream* out) { *out << cause.name; }

class EndingScreen : public DialogScenario, public ::testing::WithParamInterface<EndingCause> {};

TEST_P(EndingScreen, the_ending_screen_covers_the_screen_ignores_escape_and_its_button_ends) {
    int steps = 0;
    // Appended to the script twice, before and after Escape, so the same checks show that the key
    // changed nothing, and steps ends at 2.
    const std::vector<Step> checkShown = {[&] {
        EXPECT_EQ(inputBlocked, 1);
        const Picture ending = ComposePictures({{"EndingScrn", 0, 0}});
        // The two rectangles together leave out the corner right of 354 and below 544, where the
        // button lies; its face is compared on its own.
        EXPECT_EQ(Mismatches(ending, 0, 0, {0, 0, 800, 544}), 0);
        EXPECT_EQ(Mismatches(ending, 0, 0, {0, 0, 354, 600}), 0);
        EXPECT_EQ(Mismatches(ComposePictures({{"QuitBtnUpEnd", 0, 0}}), 354, 544), 0);
        HWND ending_window = TopWindowAt(400, 300);
        ASSERT_NE(ending_window, nullptr);
        EXPECT_NE(ending_window, hwndMain);
        RECT rect;
        GetWindowRect(ending_window, &rect);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 800);
        EXPECT_EQ(rect.bottom, 600);
        steps++;
    }};
    std::vector<Step> script = Then(LeaveIntroSteps(), {GetParam().step, pause(200)});
    Append(script, checkShown);
    script.push_back([] { ScratchProgram::SaveFrame("ending"); });
    Append(script, {Key(VK_ESCAPE), pause(200)});
    Append(script, checkShown);
    script.push_back(Click(endingButton));
    // The script ends with the click on the ending button, so Run returns the program's own exit
    // code, and the state checked below is what the program left behind.
    const int code = program.Run(script);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(inputBlocked, 0);
    EXPECT_FALSE(IsWindow(hwndMain));
}

INSTANTIATE_TEST_SUITE_P(Causes, EndingScreen,
                         ::testing::Values(EndingCause{"QuitButton", Click(quitButton)},
                                           EndingCause{"CloseRequest", [] { headless::request_close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- a template that cannot be allocated ----------------------------------------------

TEST_F(DialogScenario, without_memory_for_the_template_the_menu_is_skipped_after_a_box) {
    int steps = 0;
    headless::draw_message_boxes(true);
    std::vector<Step> script = LeaveIntroSteps();
    // Armed in a step of its own after the intro, so that the one failing allocation of this size
    // is the menu's template and not an earlier one.
    script.push_back([] { headless::fail_allocations(DIALOG_TEMPLATE_BYTES, 1); });
    Append(script, Press(Click(infoButton)));
    script.push_back(Key(VK_RETURN));  // answers the box
    script.push_back([&] {
        // An ASSERT, because the next line takes the first element, which an empty list does not
        // have.
        ASSERT_EQ(headless::message_boxes().size(), 1u);
        const headless::MessageBoxRecord& box = headless::message_boxes()[0];
        EXPECT_EQ(box.text, "Insufficient memory.");
        EXPECT_EQ(box.caption, "Mellowtint");
        EXPECT_EQ(box.flags, static_cast<unsigned>(MB_OK));
        // The failed opening must give the block back; if it stayed at 1, the main window would
        // ignore the second click on the information button.
        EXPECT_EQ(inputBlocked, 0);
        EXPECT_EQ(DialogShown(), hwndMain);
        steps++;
    });
    Append(script, Press(Click(infoButton)));  // with memory again the menu opens
    script.push_back([&] {
        EXPECT_EQ(inputBlocked, 1);
        ExpectMenuShown();
        steps++;
    });
    Append(script, Press(Key(VK_ESCAPE)));
    Append(script, QuitProgram());
    program.Run(script);
    EXPECT_EQ(steps, 2);
}

// A colouring-screen paint that comes inside a message box's loop leaves the main window
// disabled under the box and the keyboard focus on the box.
TEST_F(DialogScenario, a_paint_under_a_message_box_leaves_the_box_in_charge) {
    headless::draw_message_boxes(true);
    int steps = 0;
    std::vector<Step> script = LeaveIntroSteps();
    script.push_back([] { headless::fail_allocations(DIALOG_TEMPLATE_BYTES, 1); });
    script.push_back(Click(infoButton));  // the "Insufficient memory." box opens
    // Only marks the window as needing a paint. The paint itself arrives during the pause, while
    // the message box's loop is the one handing out messages.
    script.push_back([] { InvalidateRect(hwndMain, nullptr, FALSE); });
    script.push_back(pause(100));
    script.push_back([&] {
        // A box enters this list only once it has been answered, so an empty list here means it is
        // still waiting, and the size of 1 in the next step means Enter reached it.
        EXPECT_TRUE(headless::message_boxes().empty()) << "the box is still open";
        EXPECT_FALSE(IsWindowEnabled(hwndMain)) << "the paint enabled the main window under the box";
        EXPECT_NE(GetFocus(), hwndMain) << "the paint took the focus from the box";
        steps++;
        headless::key(VK_RETURN);
    });
    script.push_back([&] {
        EXPECT_EQ(headless::message_boxes().size(), 1u) << "Enter answered the box";
        EXPECT_TRUE(IsWindowEnabled(hwndMain));
        steps++;
    });
    Append(script, QuitProgram());
    program.Run(script);
    EXPECT_EQ(steps, 2);
}

TEST_F(DialogScenario, without_memory_for_the_ending_screen_the_program_still_ends) {
    headless::draw_message_boxes(true);
    std::vector<Step> script = LeaveIntroSteps();
    script.push_back([] {
        // The failure is set before the close request in the same step, so the template of the
        // ending screen is the allocation it hits.
        headless::fail_allocations(DIALOG_TEMPLATE_BYTES, 1);
        headless::request_close();
    });
    script.push_back(Key(VK_RETURN));  // answers the box
    script.push_back(pause(300));
    const int code = program.Run(script);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(headless::message_boxes().size(), 1u);
    EXPECT_EQ(headless::message_boxes()[0].text, "Insufficient memory.");
    EXPECT_FALSE(IsWindow(hwndMain));
    EXPECT_EQ(inputBlocked, 0);
}
