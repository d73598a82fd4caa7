// The cursor by screen region, and what happens to input made while a fill runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "page/page_file.h"
#include "shell/app.h"
#include "shell/input.h"
#include "shell/main_window.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

namespace {

using headless::pause;
using headless::ShownCursor;

struct CursorPoint {
    int x;
    int y;
    ShownCursor expected;  // the edit cursor is an image of the program's, the arrow the system's
};

TEST(Cursor, is_the_edit_cursor_exactly_over_the_page_and_the_arrow_elsewhere)
{
    ScenarioDirectory directory;
    const CursorPoint points[] = {
        {70, 70, ShownCursor::Image},   {729, 529, ShownCursor::Image}, {400, 300, ShownCursor::Image},
        {69, 70, ShownCursor::Arrow},   {70, 69, ShownCursor::Arrow},   {730, 529, ShownCursor::Arrow},
        {729, 530, ShownCursor::Arrow}, {400, 560, ShownCursor::Arrow}, {799, 0, ShownCursor::Arrow},
    };
    std::vector<headless::Step> steps{[] { headless::key(VK_RETURN); }};
    for (const CursorPoint& point : points) {
        steps.push_back([point] { headless::move_mouse(point.x, point.y); });
        steps.push_back([point] {
            EXPECT_EQ(headless::shown_cursor(), point.expected) << point.x << ", " << point.y;
        });
    }
    steps.push_back([] {
        const host::CursorImage& edit = (headless::move_mouse(300, 300), headless::shown_cursor_image());
        EXPECT_EQ(edit.width, 32);
        EXPECT_EQ(edit.hot_x, 0);
        EXPECT_EQ(edit.hot_y, 0);
    });
    RunMellowtint(steps);
}

TEST(Cursor, stays_the_arrow_over_the_intro)
{
    ScenarioDirectory directory;
    RunMellowtint({
        [] { headless::move_mouse(400, 300); },
        [] { EXPECT_EQ(headless::shown_cursor(), ShownCursor::Arrow); },
    });
}

TEST(Cursor, comes_back_after_a_fill_without_the_mouse_moving)
{
    ScenarioDirectory directory;
    const PageRegion region = BlankRegions(ReadPageFile(directory.File("bones.col")), 5000, 400000, 1).at(0);
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { headless::click(70 + region.x, 70 + region.y); },
        [] { EXPECT_EQ(headless::shown_cursor(), ShownCursor::Image); },
    });
}

TEST(FillInput, keys_and_clicks_made_while_a_fill_runs_have_no_effect_after_it)
{
    ScenarioDirectory directory;
    const PageFile supplied = ReadPageFile(directory.File("bones.col"));
    // A large region, so the fill runs for many frames, and a second one to click meanwhile.
    const std::vector<PageRegion> regions = BlankRegions(supplied, 2000, 400000, 2);
    ASSERT_EQ(regions.size(), 2u);
    const PageRegion& large = regions[0].points.size() > regions[1].points.size() ? regions[0] : regions[1];
    const PageRegion& other = &large == &regions[0] ? regions[1] : regions[0];
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            headless::click(70 + large.x, 70 + large.y);
            headless::type_char('c');
            headless::key(VK_DOWN, 0);
            headless::click(70 + other.x, 70 + other.y);
            headless::click(30, 30);  // the Quit button
            headless::type_char('q');
        },
        [&] {
            EXPECT_NE(PagePixel(large.x, large.y), 0xEFEFEFu);
            EXPECT_EQ(PagePixel(other.x, other.y), 0xEFEFEFu);
            EXPECT_EQ(currentPage, 0);
            EXPECT_EQ(pageCleared, 0);
            EXPECT_EQ(inputBlocked, 0);  // no ending screen
            EXPECT_TRUE(IsWindowEnabled(hwndMain));
        },
    });
}

// A clicked colour button takes the focus; the next move of the mouse, though it stays
// over the button bar, gives it back to the main window, so the shortcuts work again.
TEST(FocusInput, after_a_colour_click_a_move_over_the_bar_brings_the_shortcuts_back)
{
    ScenarioDirectory directory;
    auto centre = [](int slot) {
        const ButtonSlot& button = ButtonLayout[slot];
        return POINT{button.x + button.width / 2, button.y + button.height / 2};
    };
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            POINT shade = centre(SLOT_SHADE_FIRST + 3);
            headless::click(shade.x, shade.y);
        },
        [&] {
            EXPECT_EQ(GetFocus(), ButtonLayout[SLOT_SHADE_FIRST + 3].hwnd) << "the clicked button has the focus";
            POINT next = centre(SLOT_SHADE_FIRST + 4);
            headless::move_mouse(next.x, next.y);
        },
        [] {
            EXPECT_EQ(GetFocus(), hwndMain);
            headless::key(VK_NEXT, 0);
        },
        [] { EXPECT_EQ(currentPage, 1) << "Page Down works with the mouse over the bar"; },
    });
}

// FlushInput throws away every keyboard message (WM_CHAR among them) and mouse message
// that waits for the main window.
TEST(FocusInput, flush_input_throws_away_waiting_characters_keys_and_clicks)
{
    ScenarioDirectory directory;
    const PageRegion region = BlankRegions(ReadPageFile(directory.File("bones.col")), 500, 40000, 1).at(0);
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            headless::type_char('c');  // would clear the page
            headless::key(VK_NEXT, 0);
            headless::click(70 + region.x, 70 + region.y);
            PostMessageA(hwndMain, WM_CHAR, 'q', 0);
            FlushInput();
        },
        pause(300),
        [&] {
            EXPECT_EQ(pageCleared, 0) << "a character came through";
            EXPECT_EQ(inputBlocked, 0) << "a posted character came through";
            EXPECT_EQ(currentPage, 0) << "a key came through";
            EXPECT_EQ(PagePixel(region.x, region.y), 0xEFEFEFu) << "a click came through";
        },
    });
}

// Records, at every tick of its timer, whether the main window was enabled while a fill
// ran. Timer messages are handled inside the fill's message pumping after any paint.
std::vector<bool> enabledDuringFill;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        if (longOperationRunning)
            enabledDuringFill.push_back(IsWindowEnabled(hwndMain) != FALSE);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(FillInput, a_repaint_inside_a_fill_leaves_the_main_window_disabled)
{
    ScenarioDirectory directory;
    const PageRegion large = BlankRegions(ReadPageFile(directory.File("bones.col")), 50000, 400000, 1).at(0);
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            WNDCLASSA probeClass = {};
            probeClass.lpfnWndProc = ProbeProc;
            probeClass.hInstance = GetModuleHandleA(nullptr);
            probeClass.lpszClassName = "FillProbe";
            RegisterClassA(&probeClass);
            HWND probe = CreateWindowExA(0, "FillProbe", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
            SetTimer(probe, 1, 5, nullptr);
            headless::click(70 + large.x, 70 + large.y);
            InvalidateRect(hwndMain, nullptr, FALSE);  // painted inside the fill
        },
        [] {
            ASSERT_FALSE(enabledDuringFill.empty());
            EXPECT_EQ(std::count(enabledDuringFill.begin(), enabledDuringFill.end(), true), 0);
            EXPECT_TRUE(IsWindowEnabled(hwndMain));
        },
    });
}

}  // namespace
