// The assertion box: its text, caption and buttons, OK going on where the check failed,
// and Cancel ending the program without the ending screen or a save. No check of the
// program fails on its own, so the tests raise one on the running program.
#include <gtest/gtest.h>

#include "shell/app.h"
#include "shell/diagnostics.h"
#include "shell/main_window.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

const UINT BOX_STYLE = MB_OKCANCEL | MB_ICONHAND | MB_TASKMODAL;

struct AnswerCase {
    const char* name;
    int key;  // what answers the box
    int answer;
    bool goesOn;
    friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }
};

class AssertionAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AssertionAnswers, decide_whether_the_program_goes_on)
{
    ScenarioDirectory directory;
    const AnswerCase param = GetParam();
    bool returned = false;
    bool ranOn = false;
    int exitCode = RunMellowtint(
        {
            [] { headless::key(VK_RETURN); },
            [&] {
                AssertFailed("DeleteObject ( HBMSave )", "Drawbrdr", 97);
                returned = true;
                EXPECT_EQ(IsWindow(hwndMain) != FALSE, param.goesOn);
            },
            AnswerBox(param.key),
            [&] { ranOn = ScreenState == 0; },
        },
        ShowMessageBoxes);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(returned);
    EXPECT_EQ(ranOn, param.goesOn);
    ASSERT_EQ(headless::message_boxes().size(), 1u);
    const auto& box = headless::message_boxes()[0];
    EXPECT_EQ(box.text, "at line 97 in file Drawbrdr: \"DeleteObject ( HBMSave )\": OK to continue.");
    EXPECT_EQ(box.caption, "ASSERTION FAILURE");
    EXPECT_EQ(box.flags, BOX_STYLE);
    EXPECT_EQ(box.answer, param.answer);
    // Neither answer saves the page: the supplied 1-bit page is still there.
    EXPECT_EQ(ReadPageFile(directory.File("bones.col")).bitsPerPixel, 1);
}

INSTANTIATE_TEST_SUITE_P(Assertion, AssertionAnswers,
                         ::testing::Values(AnswerCase{"Ok", VK_RETURN, IDOK, true},
                                           AnswerCase{"Cancel", VK_ESCAPE, IDCANCEL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Assertion, the_text_holds_long_expressions_in_full)
{
    ScenarioDirectory directory;
    const std::string expression(3000, 'x');
    RunMellowtint({[&] { AssertFailed(expression.c_str(), "Gmem", 20); }, AnswerBox()}, ShowMessageBoxes);
    ASSERT_EQ(headless::message_boxes().size(), 1u);
    EXPECT_EQ(headless::message_boxes()[0].text, "at line 20 in file Gmem: \"" + expression + "\": OK to continue.");
}

}  // namespace
