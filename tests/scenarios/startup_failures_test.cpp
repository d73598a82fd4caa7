// Start-up when what it needs cannot be had: the window timer, or memory for the page
// buffers. The headless host forces the failure; the recorded message boxes are what the
// child sees, and nothing else may appear: no intro, no ending screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "page/page_buffers.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

const headless::MessageBoxRecord LOW_MEMORY_RETRY{"There is not enough memory to play this game.", "Error",
                                                  MB_RETRYCANCEL, IDRETRY};
const headless::MessageBoxRecord LOW_MEMORY_CANCEL{"There is not enough memory to play this game.", "Error",
                                                   MB_RETRYCANCEL, IDCANCEL};

void ExpectBoxes(const std::vector<headless::MessageBoxRecord>& expected)
{
    const std::vector<headless::MessageBoxRecord>& shown = headless::message_boxes();
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].text) << "box " << i;
        EXPECT_EQ(shown[i].caption, expected[i].caption) << "box " << i;
        EXPECT_EQ(shown[i].flags, expected[i].flags) << "box " << i;
        EXPECT_EQ(shown[i].answer, expected[i].answer) << "box " << i;
    }
}

// Start-up gave up before the message loop: nothing was painted or shown but the boxes
// (the screen around them stays black), and the page buffers are gone.
void ExpectNothingShown(bool loopRan)
{
    EXPECT_FALSE(loopRan) << "the message loop ran";
    EXPECT_EQ(ScreenState, 3) << "the intro was painted";
    EXPECT_EQ(headless::pixel(5, 5), 0u);
    EXPECT_EQ(headless::pixel(795, 595), 0u);
    EXPECT_FALSE(IsWindowVisible(hwndMain));
    EXPECT_EQ(lpDib, nullptr);
    EXPECT_EQ(lpDibClear, nullptr);
    EXPECT_EQ(lpDibPrint, nullptr);
    EXPECT_FALSE(headless::is_fullscreen()) << "the display mode is given back";
}

// True when a quit message is waiting: CleanUpAndQuit has run (PostQuitMessage).
bool QuitPosted()
{
    MSG msg;
    return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST(StartupFailures, without_a_timer_the_start_up_box_is_shown_and_the_program_ends_with_code_0)
{
    ScenarioDirectory directory;
    bool loopRan = false;
    int code = RunMellowtint({AnswerBox(), [&] { loopRan = true; }}, [] {
        ShowMessageBoxes();
        headless::fail_timers(true);
    });

    EXPECT_EQ(code, 0);
    ExpectBoxes({{"Could not start timer.", "Start Up", MB_OK | MB_ICONEXCLAMATION, IDOK}});
    ExpectNothingShown(loopRan);
    EXPECT_EQ(editCursor, nullptr) << "CleanUpAndQuit released the edit cursor";
    EXPECT_TRUE(QuitPosted());
}

struct RetryCase {
    const char* name;
    size_t failingFrom;  // allocations of at least this size fail...
    int failures;        // ...this many times, each answered with Retry
};

void PrintTo(const RetryCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetryOnLowMemory : public ::testing::TestWithParam<RetryCase> {};

TEST_P(RetryOnLowMemory, asks_once_per_failed_attempt_and_then_starts_normally)
{
    ScenarioDirectory directory;
    const RetryCase param = GetParam();
    std::vector<headless::Step> steps(param.failures, AnswerBox());  // Retry, the default button
    std::vector<headless::Step> rest = {
        [] { EXPECT_EQ(ScreenState, 2) << "the intro is up"; },
        [] { headless::key(VK_RETURN); },
        [&] {
            EXPECT_EQ(ScreenState, 0);
            ASSERT_NE(lpDib, nullptr);
            EXPECT_NE(lpDibClear, nullptr);
            EXPECT_NE(lpDibPrint, nullptr);
            EXPECT_GT(std::count(lpDib, lpDib + PAGE_BYTES, BLANK_INDEX), 0) << "the first page is loaded";
            EXPECT_EQ(headless::message_boxes().size(), size_t(param.failures)) << "no message but the prompts";
        },
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    for (headless::Step& step : QuitSteps())
        steps.push_back(std::move(step));
    int code = RunMellowtint(std::move(steps), [&] {
        ShowMessageBoxes();
        headless::fail_allocations(param.failingFrom, param.failures);
    });

    EXPECT_EQ(code, 0);
    ExpectBoxes(std::vector<headless::MessageBoxRecord>(param.failures, LOW_MEMORY_RETRY));
    EXPECT_GT(headless::frames_presented(), 0);
    EXPECT_TRUE(headless::script_finished());
}

INSTANTIATE_TEST_SUITE_P(StartupFailures, RetryOnLowMemory,
                         ::testing::Values(RetryCase{"page_once", PAGE_BYTES, 1},
                                           RetryCase{"page_three_times", PAGE_BYTES, 3},
                                           RetryCase{"print_buffer_twice", PRINT_BUFFER_BYTES, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
    const char* name;
    int succeeding;          // page-sized allocations that succeed before memory runs out
    const char* assertion;   // the report of the buffer that could not be had
    int assertionAnswer;     // IDOK goes on, IDCANCEL destroys the main window
};

void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << c.name;
}

class CancelOnLowMemory : public ::testing::TestWithParam<CancelCase> {};

// Cancel in the prompt gives the failed buffer's assertion report and no attempt at the
// buffers after it; start-up fails. OK in the report leaves the window and everything
// CleanUpAndQuit releases alone; Cancel destroys the window, which runs CleanUpAndQuit.
TEST_P(CancelOnLowMemory, reports_the_failed_buffer_and_ends_start_up_with_code_0)
{
    ScenarioDirectory directory;
    const CancelCase param = GetParam();
    bool loopRan = false;
    const int assertionKey = param.assertionAnswer == IDOK ? VK_RETURN : VK_ESCAPE;
    int code = RunMellowtint({AnswerBox(VK_ESCAPE), AnswerBox(assertionKey), [&] { loopRan = true; }}, [&] {
        ShowMessageBoxes();
        headless::fail_allocations(PAGE_BYTES, 100, param.succeeding);
    });

    EXPECT_EQ(code, 0);
    ExpectBoxes({LOW_MEMORY_CANCEL,
                 {param.assertion, "ASSERTION FAILURE", MB_OKCANCEL | MB_ICONHAND | MB_TASKMODAL,
                  param.assertionAnswer}});
    ExpectNothingShown(loopRan);
    const bool destroyed = param.assertionAnswer != IDOK;
    EXPECT_EQ(IsWindow(hwndMain) != FALSE, !destroyed);
    EXPECT_EQ(editCursor == nullptr, destroyed) << "CleanUpAndQuit ran exactly when the window was destroyed";
    EXPECT_EQ(QuitPosted(), destroyed);
}

INSTANTIATE_TEST_SUITE_P(
    StartupFailures, CancelOnLowMemory,
    ::testing::Values(
        CancelCase{"page_then_ok", 0, "at line 20 in file Gmem: \"lpDib\": OK to continue.", IDOK},
        CancelCase{"clear_buffer_then_ok", 1, "at line 26 in file Gmem: \"lpDibClear\": OK to continue.", IDOK},
        CancelCase{"print_buffer_then_ok", 2, "at line 31 in file Gmem: \"lpDibPrint\": OK to continue.", IDOK},
        CancelCase{"page_then_cancel", 0, "at line 20 in file Gmem: \"lpDib\": OK to continue.", IDCANCEL},
        CancelCase{"print_buffer_then_cancel", 2, "at line 31 in file Gmem: \"lpDibPrint\": OK to continue.",
                   IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
