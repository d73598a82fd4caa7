// Printing from the running program on the headless host to a private CUPS server: the
// Print key with each stored print method, read back from the PDF the cups-pdf queue
// wrote; the print options dialog's choice; Cancel, no printer, a queue that refuses
// jobs and clicks made while the job runs; and our own print dialog driven by keys.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "page/page_buffers.h"
#include "print/print_layout.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "tests/print/cups_server.h"
#include "tests/print/printed_page.h"
#include "tests/print/test_picture.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

using headless::pause;
using headless::Step;

// Drives the whole program through scripted steps and then asks the private CUPS server what
// arrived. A test adds its queues first, passes RunMellowtint a list of actions and pauses, and
// afterwards waits for the jobs before it reads their count, title, queue or PDF. Checks on live
// state such as inputBlocked or the page's pixels sit inside the steps, while those on the printed
// result follow the run. Sheets are rendered at the resolution of the queue, so that one pixel of
// the rendering is one device pixel and the expected figures can be compared directly.
constexpr int queueDpi = 300;

// Writes the value's low byte first into the current directory, so 7 becomes 07 00 00 00. It has
// to be called before RunMellowtint for the program to find the file at its start.
void StoreLayout(LONG layout)
{
    std::ofstream out("printer.dta", std::ios::binary);
    for (int i = 0; i < 4; ++i)
        out.put(char(uint32_t(layout) >> (8 * i)));
}

// Takes `a` by value and appends to that copy, so calls can be nested to chain several lists in
// the order they run.
std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Step> EnterColouringScreen()
{
    // The pause lets the program act on Return before the next step.
    return {[] { headless::key(VK_RETURN); }, pause(100)};
}

// The region of the supplied first page that the tests click into.
PageRegion BlankRegion(const ScenarioDirectory& directory)
{
    // at(0) throws when the page has no such region, which ends the test instead of clicking at a
    // meaningless place.
    return BlankRegions(ReadPageFile(directory.File("bones.col")), 2000, 40000, 1).at(0);
}

bool Filled(const PageRegion& region)
{
    // 0xEFEFEF is the colour of an unfilled region, so any other colour at the region's point
    // counts as filled, whichever one it is.
    return PagePixel(region.x, region.y) != 0xEFEFEFu;
}

class PrintScenario : public testing::Test {
protected:
    // The macro skips or fails from within SetUp, and in both cases GoogleTest does not go on to
    // run the test body.
    void SetUp() override { REQUIRE_CUPS_SERVER(server); }
    // Enters the colouring screen, presses P, and then clicks into a blank region;
    // true when that click still fills it.
    bool PrintThenClickFills();
    // Members are destroyed in reverse order, so the server stops before the scenario's directory
    // goes.
    ScenarioDirectory directory;
    CupsServer server;
};

struct MethodCase {
    const char* name;
    LONG stored;  // in "printer.dta" before the program starts; -1: no such file
    PrintedPicture picture;  // on the cups-pdf queue's A4 sheet at 300 dpi: 2479 x 3508 pixels
    int frame;               // the frame's width on the sheet, in device pixels
};

void PrintTo(const MethodCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each picture sits in the middle of the sheet, give or take a pixel. For Alternate2, 307 + 1864 /
// 2 = 1239 and 422 + 2664 / 2 = 1754, against half of 2479 x 3508. A stored 7 expects the figures
// of Alternate1, and a missing file those of Default.
const MethodCase methods[] = {
    {"Default", 0, {0, 318, 438, 1843, 2631}, 16},
    {"Alternate1", 1, {1, 319, 438, 1840, 2630}, 12},
    {"Alternate2", 2, {2, 307, 422, 1864, 2664}, 12},
    {"StoredSeven", 7, {7, 319, 438, 1840, 2630}, 12},
    {"NoFileAsDefault", -1, {0, 318, 438, 1843, 2631}, 16},
};

class PrintMethods : public PrintScenario, public testing::WithParamInterface<MethodCase> {};

// Checks the printed sheet against the picture: its outer frame, the frame's width on
// each side, and a colour sample of its blocks.
void ExpectPrinted(const PrintedPage& sheet, const PrintedPicture& picture, int frame)
{
    // The right and bottom of the box lie one past the last inked pixel, which is why the runs
    // below start at ink.right - 1 and ink.bottom - 1.
    const Box ink = InkBox(sheet);
    EXPECT_NEAR(ink.left, picture.left, 2);
    EXPECT_NEAR(ink.top, picture.top, 2);
    EXPECT_NEAR(ink.right, picture.left + picture.width, 2);
    EXPECT_NEAR(ink.bottom, picture.top + picture.height, 2);
    // Halfway along each side, a run inwards crosses only that side's frame. For Alternate2 the
    // middle column is 307 + 932 = 1239.
    const int midX = picture.left + picture.width / 2, midY = picture.top + picture.height / 2;
    EXPECT_NEAR(BlackRun(sheet, ink.left, midY, 1, 0), frame, 1) << "left";
    EXPECT_NEAR(BlackRun(sheet, ink.right - 1, midY, -1, 0), frame, 1) << "right";
    EXPECT_NEAR(BlackRun(sheet, midX, ink.top, 0, 1), frame, 1) << "top";
    EXPECT_NEAR(BlackRun(sheet, midX, ink.bottom - 1, 0, -1), frame, 1) << "bottom";
    int wrong = 0, sampled = 0;
    ForEachPictureBlock(picture, sheet.width, sheet.height, 3, [&](int x, int y, uint32_t expected) {
        ++sampled;
        wrong += sheet.At(x, y) != expected;
    });
    // Without a minimum, a sampler that visited nothing would pass the next check with zero wrong
    // pixels.
    EXPECT_GT(sampled, 30000);
    EXPECT_EQ(wrong, 0) << "of " << sampled << " sampled picture pixels";
}

TEST_P(PrintMethods, the_print_key_prints_the_page_by_the_stored_method)
{
    const MethodCase& c = GetParam();
    ASSERT_TRUE(server.AddPdfQueue("pdf", queueDpi, true));
    // For -1 nothing is written, so the program starts without the file.
    if (c.stored >= 0)
        StoreLayout(c.stored);
    RunMellowtint(Then(EnterColouringScreen(), {
                                                   [] {
                                                       // The test picture goes in after the colouring
                                                       // screen is entered and right before the key, so it
                                                       // is what gets printed.
                                                       MakeTestPage();
                                                       headless::type_char('p');
                                                   },
                                                   [] {
                                                       EXPECT_EQ(inputBlocked, 0);
                                                       EXPECT_TRUE(IsWindowEnabled(hwndMain));
                                                   },
                                               }));
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(headless::print_dialogs().size(), 1u);
    EXPECT_EQ(headless::print_dialogs()[0].destinations, std::vector<std::string>{"pdf"});
    // The program hands the job over and can end before cupsd has finished it, so the count and
    // the PDF are read only after this wait.
    ASSERT_TRUE(server.WaitForJobs());
    ASSERT_EQ(server.CompletedJobs(), 1);
    EXPECT_EQ(server.JobTitle(0), "Mellowtint: Printing");
    ASSERT_EQ(server.Pdfs().size(), 1u);
    PrintedPage sheet = RenderPdf(server.Pdfs()[0], queueDpi);
    // Stops here when there is no rendered sheet, before any pixel of it is read.
    ASSERT_GT(sheet.width, 0);
    ExpectPrinted(sheet, c.picture, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Methods, PrintMethods, testing::ValuesIn(methods),
                         [](const testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.name); });

TEST_F(PrintScenario, the_print_options_choice_takes_effect_on_the_next_print)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", queueDpi, true));
    // The corner of a centred dialog: 220 + 360 + 220 = 800 and 120 + 360 + 120 = 600. Clicks add
    // an offset inside the dialog and then one inside the control, so Printing Options is clicked
    // at 220 + 78 + 104 = 402, 120 + 136 + 23 = 279.
    const int DX = 220, DY = 120;  // the 360 x 360 dialogs on the screen
    // The step runs long after this call has returned, so it must hold copies of x and y.
    auto click = [](int x, int y) -> Step { return [x, y] { headless::click(x, y); }; };
    RunMellowtint(Then(EnterColouringScreen(), {
                                                   click(692 + 48, 12 + 22), pause(150),               // Info
                                                   click(DX + 78 + 104, DY + 136 + 23), pause(150),    // Printing Options
                                                   click(DX + 78 + 105, DY + 106 + 68 + 12), pause(100),  // the third
                                                   click(DX + 128 + 48, DY + 300 + 23), pause(150),    // OK
                                                   click(DX + 78 + 104, DY + 248 + 23), pause(150),    // Done
                                                   [] {
                                                       // Checked before printing, to tell a choice that was
                                                       // not taken from a print that ignored it.
                                                       EXPECT_EQ(printLayout, PRINT_ALTERNATE2);
                                                       MakeTestPage();
                                                       headless::type_char('p');
                                                   },
                                               }));
    ASSERT_TRUE(server.WaitForJobs());
    ASSERT_EQ(server.Pdfs().size(), 1u);
    PrintedPage sheet = RenderPdf(server.Pdfs()[0], queueDpi);
    ASSERT_GT(sheet.width, 0);
    // Entry 2 is Alternate2, the method just chosen. This test stores no layout itself, so the
    // choice has to come from the dialog.
    ExpectPrinted(sheet, methods[2].picture, methods[2].frame);
}

// After a print that printed nothing, the program is as it was: input enabled, and a
// click fills.
std::vector<Step> ExpectUntouchedThenClick(const PageRegion& region, bool* filled)
{
    // The steps keep a reference to region and the pointer filled, so both must outlive the run;
    // the callers hold them as locals around RunMellowtint.
    return {
        [&region] {
            EXPECT_EQ(inputBlocked, 0);
            EXPECT_TRUE(IsWindowEnabled(hwndMain));
            // Were the region already filled here, finding it filled after the click would prove
            // nothing.
            EXPECT_FALSE(Filled(region));
            // Adding 70 turns page coordinates into click coordinates: page point (100, 50) is
            // clicked at (170, 120).
            headless::click(70 + region.x, 70 + region.y);
        },
        pause(300),
        [&region, filled] { *filled = Filled(region); },
    };
}

bool PrintScenario::PrintThenClickFills()
{
    const PageRegion region = BlankRegion(directory);
    bool filled = false;
    // The order is: enter the screen, press P, check that nothing changed, click, and look at the
    // region after a pause.
    RunMellowtint(Then(Then(EnterColouringScreen(), {[] { headless::type_char('p'); }}),
                       ExpectUntouchedThenClick(region, &filled)));
    return filled;
}

TEST_F(PrintScenario, cancel_in_the_print_dialog_changes_nothing_and_leaves_input_enabled)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    const PageRegion region = BlankRegion(directory);
    bool filled = false;
    RunMellowtint(Then(Then(EnterColouringScreen(), {[] {
                                 // The answer -1 is Cancel. It must be in place before the key
                                 // that opens the dialog.
                                 headless::answer_print_dialogs({-1});
                                 headless::type_char('p');
                             }}),
                       ExpectUntouchedThenClick(region, &filled)));
    EXPECT_EQ(headless::print_dialogs().size(), 1u);
    EXPECT_TRUE(filled);
    // With no job active this returns at once. It also rules out a job still under way, which the
    // completed count alone would miss.
    EXPECT_TRUE(server.WaitForJobs());
    EXPECT_EQ(server.CompletedJobs(), 0);
    EXPECT_TRUE(headless::message_boxes().empty());
}

TEST_F(PrintScenario, with_no_printer_the_dialog_says_so_and_nothing_is_printed)
{
    // No queue was added, so the server has no destination to offer and a message box takes the
    // dialog's place.
    const bool filled = PrintThenClickFills();
    EXPECT_TRUE(headless::print_dialogs().empty());
    ASSERT_EQ(headless::message_boxes().size(), 1u);
    EXPECT_EQ(headless::message_boxes()[0].text, "No printer is set up on this computer.");
    EXPECT_TRUE(filled);
    EXPECT_TRUE(server.Pdfs().empty());
}

TEST_F(PrintScenario, a_queue_that_refuses_the_job_leaves_the_program_as_it_was)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    // The queue still exists and is offered, so the dialog opens as usual and the refusal comes
    // only when the job is submitted.
    ASSERT_TRUE(server.Run("cupsreject pdf"));
    const bool filled = PrintThenClickFills();
    EXPECT_EQ(headless::print_dialogs().size(), 1u);
    EXPECT_TRUE(filled);
    EXPECT_TRUE(headless::message_boxes().empty()) << "failures are not reported";
    EXPECT_EQ(server.CompletedJobs(), 0);
}

TEST_F(PrintScenario, a_stopped_queue_keeps_the_job_for_later_and_the_program_goes_on)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    // A disabled queue still accepts jobs but does not process them, unlike the rejecting queue of
    // the test above.
    ASSERT_TRUE(server.Run("cupsdisable pdf"));
    const bool filled = PrintThenClickFills();
    EXPECT_TRUE(filled);
    // There is no WaitForJobs before this: the held job stays active, so the wait would run to its
    // timeout and return false.
    EXPECT_EQ(server.CompletedJobs(), 0);
    ASSERT_TRUE(server.Run("cupsenable pdf"));
    ASSERT_TRUE(server.WaitForJobs());
    // Nothing was printed again after the queue was enabled, so this is the job that had been
    // kept.
    EXPECT_EQ(server.CompletedJobs(), 1);
    EXPECT_EQ(server.Pdfs().size(), 1u);
}

TEST_F(PrintScenario, clicks_made_while_the_job_runs_are_dropped_and_the_cursor_is_set_afresh)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    const PageRegion region = BlankRegion(directory);
    // Starts as true, so the false expected at the end can only come from the step that reads the
    // region.
    bool filled = true;
    RunMellowtint(Then(EnterColouringScreen(),
                       {
                           [&region] {
                               // Answer 0 takes the first destination. The click is made by the
                               // callback given with the answer, not by a later step, so that it
                               // falls within the handling of P.
                               headless::answer_print_dialogs({0}, [&region] {
                                   headless::click(70 + region.x, 70 + region.y);
                               });
                               headless::type_char('p');
                           },
                           pause(300),
                           [&] {
                               // Read after the pause, so a click that was merely queued would
                               // have had time to fill the region.
                               filled = Filled(region);
                               EXPECT_EQ(currentCursor, editCursor) << "the pointer is over the page";
                               EXPECT_TRUE(IsWindowEnabled(hwndMain));
                           },
                       }));
    EXPECT_FALSE(filled);
    ASSERT_TRUE(server.WaitForJobs());
    EXPECT_EQ(server.CompletedJobs(), 1);
}

class OwnPrintDialog : public PrintScenario, public testing::WithParamInterface<int> {};

TEST_P(OwnPrintDialog, enter_prints_on_the_default_destination_and_escape_cancels)
{
    const int key = GetParam();
    // Two queues, with the default added second, so that Enter has to choose by the default
    // setting and not simply take the first one.
    ASSERT_TRUE(server.AddPdfQueue("other", 150));
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    RunMellowtint(Then(EnterColouringScreen(), {
                                                   [] {
                                                       // Has the dialog drawn and left open for the keys
                                                       // below, instead of being answered by the test.
                                                       headless::draw_print_dialogs(true);
                                                       headless::type_char('p');
                                                   },
                                                   pause(150),
                                                   [key] {
                                                       EXPECT_EQ(inputBlocked, 1) << "the dialog is open";
                                                       SaveFrameOnFailure("print_dialog");
                                                       headless::key(key);
                                                   },
                                                   pause(150),
                                                   [] { EXPECT_EQ(inputBlocked, 0); },
                                               }));
    // After Escape no job is active, so this returns true immediately and the count below is
    // final.
    ASSERT_TRUE(server.WaitForJobs());
    if (key == VK_RETURN) {
        ASSERT_EQ(server.CompletedJobs(), 1);
        EXPECT_EQ(server.JobQueue(0), "pdf");
        EXPECT_EQ(server.Pdfs().size(), 1u);
    } else {
        EXPECT_EQ(server.CompletedJobs(), 0);
    }
}

TEST_F(PrintScenario, our_own_dialog_prints_on_the_destination_clicked)
{
    // "other" is not the default, so a job on it can only come from the click on its row.
    ASSERT_TRUE(server.AddPdfQueue("other", 150));
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    // The dialog, 360 x 184 in the middle of the screen, lists "other" first.
    RunMellowtint(Then(EnterColouringScreen(), {
                                                   [] {
                                                       // On the 800 x 600 screen the dialog's corner is at
                                                       // (220, 208), so the two clicks land at (38, 80) and
                                                       // (128, 150) inside it. The pause after each action
                                                       // lets the dialog respond before the next.
                                                       headless::draw_print_dialogs(true);
                                                       headless::type_char('p');
                                                   },
                                                   pause(150),
                                                   [] { headless::click(258, 288); },  // "other"
                                                   pause(100),
                                                   [] { headless::click(348, 358); },  // Print
                                                   pause(150),
                                               }));
    ASSERT_TRUE(server.WaitForJobs());
    ASSERT_EQ(server.CompletedJobs(), 1);
    EXPECT_EQ(server.JobQueue(0), "other");
}

// The names replace the plain index that GoogleTest would otherwise append to each test.
INSTANTIATE_TEST_SUITE_P(Keys, OwnPrintDialog, testing::Values(VK_RETURN, VK_ESCAPE),
                         [](const testing::TestParamInfo<int>& info) { return info.param == VK_RETURN ? "Enter" : "Escape"; });

}  // namespace
