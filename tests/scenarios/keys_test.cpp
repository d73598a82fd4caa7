// The keyboard as a child uses it: Enter and Space leave the intro, letters and the
// page keys act on the colouring screen, and each is ignored in the other state.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "audio/effects.h"
#include "page/page_file.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

namespace {

// Compares only the top 800 by 70 strip of the screen with the border picture, so the page, the
// buttons and the title are left to other checks.
bool ShowsColouringFrame()
{
    return CountMismatches(ResourcePicture("TopBottomBorder"), 0, 0, 0, 0, 800, 70) == 0;
}

// True when the screen shows the page uncoloured: index 0 must be black and every other index the
// light 0xEFEFEF, so a region that shows another colour counts as mismatches. The file's own
// colours make no difference beyond zero or not.
bool ShowsPageAndTitle(const PageFile& page, int index)
{
    int mismatches = 0;
    for (int y = 0; y < 460; ++y)
        for (int x = 0; x < 660; ++x)
            mismatches += PagePixel(x, y) != (page.IndexAt(x, y) == 0 ? 0x000000u : 0xEFEFEFu);
    // The Titles picture stacks titles 10 pixels high, so titleRow 3 is compared from source row
    // 30. The 140 by 10 strip is expected at 330, 561 on the screen.
    int title = CountMismatches(ResourcePicture("Titles"), 0, 10 * PageTable[index].titleRow, 330, 561, 140, 10);
    return mismatches == 0 && title == 0;
}

class IntroKeys : public ::testing::TestWithParam<int> {};

// The key goes in one step and its effect is checked in the next, after the program has had the
// chance to handle it. The first step makes sure that the run really begins on the intro, state 2.
TEST_P(IntroKeys, leave_the_intro_for_the_colouring_screen)
{
    ScenarioDirectory directory;
    RunMellowtint({
        [] { EXPECT_EQ(ScreenState, 2); },
        [] { headless::key(GetParam()); },
        [&] {
            EXPECT_EQ(ScreenState, 0);
            EXPECT_TRUE(ShowsColouringFrame());
            EXPECT_TRUE(ShowsPageAndTitle(ReadPageFile(directory.File("bones.col")), 0));
            // Leaving the intro reads the print method, creating its file with 0.
            EXPECT_EQ(ReadBytes(directory.File("printer.dta")), std::vector<uint8_t>(4, 0));
        },
    });
}

// The name function calls everything but VK_RETURN "Space"; a third key needs its own name here,
// since gtest wants the names in a suite to be unique.
INSTANTIATE_TEST_SUITE_P(Keys, IntroKeys, ::testing::Values(VK_RETURN, VK_SPACE),
                         [](const auto& info) { return info.param == VK_RETURN ? "Enter" : "Space"; });

TEST(Keys, colouring_shortcuts_do_nothing_on_the_intro)
{
    ScenarioDirectory directory;
    std::vector<uint32_t> intro;
    RunMellowtint({
        [&] {
            // The whole frame is kept before any key is sent, so the next step can show that not
            // one pixel changed.
            intro = headless::framebuffer();
            for (char letter : std::string("qQcCiIpP"))
                headless::type_char(static_cast<unsigned char>(letter));
            for (int key : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT})
                headless::key(key, 0);
        },
        [&] {
            EXPECT_EQ(ScreenState, 2);
            EXPECT_EQ(inputBlocked, 0);
            EXPECT_TRUE(headless::framebuffer() == intro);
            EXPECT_TRUE(headless::message_boxes().empty());
        },
    });
}

TEST(Keys, enter_and_space_do_nothing_on_the_colouring_screen)
{
    ScenarioDirectory directory;
    std::vector<uint32_t> colouring;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            colouring = headless::framebuffer();
            headless::key(VK_RETURN);
            headless::key(VK_SPACE);
        },
        [&] {
            EXPECT_EQ(ScreenState, 0);
            EXPECT_EQ(currentPage, 0);
            EXPECT_TRUE(headless::framebuffer() == colouring);
        },
    });
}

struct PageKey {
    const char* name;
    int key;
    // Page numbers wrap: from page 0, Down leads to 1 and Up to 5, the last of the six.
    int page;  // the page it leads to from the first
};

class PageKeys : public ::testing::TestWithParam<PageKey> {};

TEST_P(PageKeys, save_the_page_and_show_the_next_one_in_their_direction)
{
    ScenarioDirectory directory;
    const PageKey param = GetParam();
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { headless::key(param.key, 0); },
        [&] {
            EXPECT_EQ(currentPage, param.page);
            // The page shown is compared with its own file, and nothing has been coloured in it,
            // which is what ShowsPageAndTitle needs.
            EXPECT_TRUE(ShowsPageAndTitle(ReadPageFile(directory.File(PageTable[param.page].fileName)), param.page));
            // Saving writes 8 bits per pixel, so this depth in the file of the page just left is
            // the sign that turning saved it.
            EXPECT_EQ(ReadPageFile(directory.File("bones.col")).bitsPerPixel, 8);
        },
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKeys,
                         ::testing::Values(PageKey{"Down", VK_DOWN, 1}, PageKey{"PageDown", VK_NEXT, 1},
                                           PageKey{"Up", VK_UP, 5}, PageKey{"PageUp", VK_PRIOR, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Auto-repeats that queue up while a page turns become one key message, so holding the
// key turns one page per message handled, and letting go ends the turning at once.
TEST(Keys, repeats_of_page_down_queued_while_a_page_turns_turn_one_page)
{
    ScenarioDirectory directory;
    // The argument tells whether the key is already down. With false, one first press and ten
    // repeats are queued, eleven messages in all; with true, only the ten repeats.
    auto holdPageDown = [](bool pressed) {
        if (!pressed)
            headless::key_down(VK_NEXT, 0);
        for (int repeat = 0; repeat < 10; ++repeat)
            headless::key_down(VK_NEXT, 0, true);
    };
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { holdPageDown(false); },
        [&] {
            // The eleven queued messages have turned one page, 0 to 1. The key is still held, so
            // the second batch holds repeats only and leads to 2; the release must not turn
            // another.
            EXPECT_EQ(currentPage, 1);
            holdPageDown(true);
        },
        [] {
            EXPECT_EQ(currentPage, 2);
            headless::key_up(VK_NEXT);
        },
        [] { EXPECT_EQ(currentPage, 2); },
    });
}

// The main window's procedure with every WM_DRAWITEM of one button recorded: when, and
// whether pressed.
struct FaceDrawn {
    DWORD time;
    bool pressed;
};
WNDPROC programProc = nullptr;
UINT watchedId = 0;
std::vector<FaceDrawn> facesDrawn;

// Stands in front of the program's own procedure and passes every message on to it, WM_DRAWITEM
// included, so the buttons are still drawn. The time is taken just before the drawing.
LRESULT CALLBACK FaceProbe(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID == watchedId)
            facesDrawn.push_back({timeGetTime(), (item->itemState & ODS_SELECTED) != 0});
    }
    return CallWindowProcA(programProc, hwnd, message, wParam, lParam);
}

struct ShortcutPress {
    const char* name;
    // A key other than 0 wins over character, so each entry sets just one of the two.
    int key;         // a WM_KEYDOWN key, or 0
    char character;  // else a WM_CHAR character
    int slot;
    // gtest finds this by argument lookup and prints the name in its messages instead of the raw
    // bytes of the struct.
    friend void PrintTo(const ShortcutPress& press, std::ostream* out) { *out << press.name; }
};

class ShortcutPresses : public ::testing::TestWithParam<ShortcutPress> {};

// The pressed face stays at least 125 ms by a clock of 15.625 ms steps, so more than
// 109 ms of real time, before the released face is drawn.
TEST_P(ShortcutPresses, show_the_pressed_face_for_125_ms_before_the_released_one)
{
    ScenarioDirectory directory;
    const ShortcutPress param = GetParam();
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            watchedId = UINT(ButtonLayout[param.slot].id);
            // The list is a global that outlives each parameter's run; without this, faces drawn
            // for the previous button would be measured.
            facesDrawn.clear();
            programProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(hwndMain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FaceProbe)));
            if (param.key)
                headless::key(param.key, 0);
            else
                headless::type_char(static_cast<unsigned char>(param.character));
        },
        [] { headless::key(VK_ESCAPE); },  // closes the menu of Info
        [] { SetWindowLongPtrA(hwndMain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(programProc)); },
    });
    auto pressed = std::find_if(facesDrawn.begin(), facesDrawn.end(), [](const FaceDrawn& f) { return f.pressed; });
    ASSERT_NE(pressed, facesDrawn.end()) << "the pressed face was never drawn";
    // The search starts at the pressed face, so a released face drawn before the press is not
    // taken for the end of it.
    auto released = std::find_if(pressed, facesDrawn.end(), [](const FaceDrawn& f) { return !f.pressed; });
    ASSERT_NE(released, facesDrawn.end()) << "the released face was never drawn";
    // 125 ms is eight clock steps of 15.625 ms. A wait that begins late in a step can lose nearly
    // one of them, which leaves 109.375 ms.
    EXPECT_GT(released->time - pressed->time, 109u);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutPresses,
                         ::testing::Values(ShortcutPress{"Down", VK_NEXT, 0, SLOT_DOWN},
                                           ShortcutPress{"Up", VK_UP, 0, SLOT_UP},
                                           ShortcutPress{"Clear", 0, 'c', SLOT_CLEAR},
                                           ShortcutPress{"Info", 0, 'i', SLOT_INFO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Keys, c_clears_a_coloured_page_once_and_not_again_until_the_next_fill)
{
    ScenarioDirectory directory;
    const PageFile supplied = ReadPageFile(directory.File("bones.col"));
    const PageRegion region = BlankRegions(supplied, 500, 40000, 1).at(0);
    auto clearSounds = [] {
        // Counts plays by comparing the wave pointer with the effect table's entry. Records
        // without a wave are passed over first.
        int count = 0;
        for (const auto& sound : headless::recorded_sounds())
            count += sound.wave != nullptr && sound.wave == effectTable[SOUND_CLEAR];
        return count;
    };
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { headless::click(70 + region.x, 70 + region.y); },
        [] { headless::type_char('c'); },
        [&] {
            EXPECT_TRUE(ShowsPageAndTitle(supplied, 0));
            // pageCleared is 1 after a clear, and the second C then makes no sound. The next fill
            // sets it back to 0, so the last c brings the count to 2.
            EXPECT_EQ(pageCleared, 1);
            EXPECT_EQ(clearSounds(), 1);
            headless::type_char('C');
        },
        [&] { EXPECT_EQ(clearSounds(), 1); },
        [&] { headless::click(70 + region.x, 70 + region.y); },
        [&] {
            EXPECT_EQ(pageCleared, 0);
            headless::type_char('c');
        },
        [&] { EXPECT_EQ(clearSounds(), 2); },
    });
}

TEST(Keys, i_opens_the_information_menu_which_blocks_input_until_escape)
{
    ScenarioDirectory directory;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [] { headless::type_char('i'); },
        [] {
            EXPECT_EQ(inputBlocked, 1);
            headless::key(VK_ESCAPE);
        },
        [] {
            EXPECT_EQ(inputBlocked, 0);
            // The shortcuts arrive as keyboard messages for the window with the focus, so the menu
            // must leave it with the main window.
            EXPECT_EQ(GetFocus(), hwndMain);
        },
    });
}

TEST(Keys, q_shows_the_quit_button_for_two_waits_then_the_ending_screen)
{
    ScenarioDirectory directory;
    DWORD typed = 0;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            // Taken before the letter is sent, so the measured time covers both waits. Each may
            // fall short by up to one clock step, 31.25 ms together, hence the allowance of 32 and
            // a limit of 218 ms.
            typed = timeGetTime();
            headless::type_char('Q');
        },
        [&] {
            // Two waits of 125 ms by a clock that steps every 15.625 ms.
            EXPECT_GE(timeGetTime() - typed, 250u - 32u);
            EXPECT_EQ(inputBlocked, 1);
            EXPECT_EQ(CountMismatches(ResourcePicture("EndingScrn"), 0, 0, 0, 0, 800, 540, true), 0);
            headless::click(400, 567);
        },
    });
    // Nothing was coloured in this run, yet the file has the saved depth of 8 bits: quitting saves
    // the page even when it is unchanged.
    EXPECT_EQ(ReadPageFile(directory.File("bones.col")).bitsPerPixel, 8);
}

}  // namespace
