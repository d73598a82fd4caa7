// A page that cannot be saved when it is left (the disk is full): the child is told, with
// Retry and Cancel. Retry tries again; Cancel keeps the page and its colouring on the
// screen, and the next turn or quit goes on without it, as the message says. The cause
// goes to the log when logging is on, as does a print method file that cannot be made.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>

#include "headless_display.h"
#include "page/page_file.h"
#include "print/print_layout.h"
#include "shell/diagnostics.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

namespace {

const char SAVE_FAILED[] =
    "Mellowtint could not save this page. Your colouring stays on the screen, but it will be lost when you "
    "quit or turn the page.";

// While it lives, no file of this process grows past 100000 bytes: a 304678-byte page
// cannot be written, as on a full disk.
class FullDisk {
public:
    FullDisk()
    {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit{100000, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before); }

private:
    rlimit before{};
};

void ClickSlot(int slot)
{
    const ButtonSlot& button = ButtonLayout[slot];
    headless::click(button.x + button.width / 2, button.y + button.height / 2);
}

struct Fixture {
    ScenarioDirectory directory;
    PageFile supplied = ReadPageFile(directory.File("bones.col").string());
    PageRegion region = BlankRegions(supplied, 500, 20000, 1).at(0);
    std::vector<uint8_t> suppliedBytes = ReadBytes(directory.File("bones.col"));

    std::unique_ptr<FullDisk> full;

    // Leaves the intro, fills the region with the first colour, fills the disk and leaves
    // the page by `leave`. The boxes get `answers`; with none, a real box is shown and the
    // next steps run while it is up.
    std::vector<headless::Step> ColourAndLeaveOnAFullDisk(const std::vector<int>& answers, headless::Step leave)
    {
        return {[] { headless::key(VK_RETURN); }, [] { ClickSlot(SLOT_GROUP_FIRST); },
                [] { ClickSlot(SLOT_SHADE_FIRST); }, [this] { headless::click(70 + region.x, 70 + region.y); },
                [this, answers, leave] {
                    full = std::make_unique<FullDisk>();
                    if (answers.empty())
                        headless::draw_message_boxes(true);
                    else
                        headless::answer_message_boxes(answers);
                    leave();
                }};
    }
    bool RegionShown() const { return PagePixel(region.x, region.y) != 0xEFEFEFu; }
    bool RegionSaved() const { return ReadPageFile(directory.File("bones.col").string()).IndexAt(region.x, region.y) == 1; }
};

// Runs the program and checks that the script reached its last step.
void RunToTheEnd(std::vector<headless::Step> steps)
{
    bool ended = false;
    steps.back() = [&ended, last = steps.back()] {
        ended = true;
        last();
    };
    EXPECT_EQ(RunMellowtint(steps), 0);
    EXPECT_TRUE(ended) << "the script did not run to its end";
}

void ExpectSaveFailedBoxes(size_t count)
{
    ASSERT_EQ(headless::message_boxes().size(), count);
    for (const headless::MessageBoxRecord& box : headless::message_boxes()) {
        EXPECT_EQ(box.text, SAVE_FAILED);
        EXPECT_EQ(box.caption, "Mellowtint");
        EXPECT_EQ(box.flags, unsigned(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
    }
}

TEST(SaveFailures, turning_a_page_that_cannot_be_saved_asks_and_cancel_keeps_the_page_on_the_screen)
{
    Fixture f;
    // Retry fails as well.
    std::vector<headless::Step> steps = f.ColourAndLeaveOnAFullDisk({IDRETRY, IDCANCEL}, [] { ClickSlot(SLOT_DOWN); });
    steps.push_back([&] {
        ExpectSaveFailedBoxes(2);
        EXPECT_EQ(currentPage, 0);
        EXPECT_TRUE(f.RegionShown()) << "the colouring is gone from the screen";
        EXPECT_EQ(ReadBytes(f.directory.File("bones.col")), f.suppliedBytes);
        EXPECT_FALSE(std::filesystem::exists(f.directory.File("bones.col.tmp")));
        ClickSlot(SLOT_DOWN);  // told once: this turn goes on without the page
    });
    steps.push_back([&] {
        ExpectSaveFailedBoxes(2);
        EXPECT_EQ(currentPage, 1);
        f.full.reset();
    });
    RunToTheEnd(steps);
    EXPECT_EQ(ReadBytes(f.directory.File("bones.col")), f.suppliedBytes);
}

TEST(SaveFailures, retry_saves_the_page_once_there_is_room_again)
{
    Fixture f;
    std::vector<headless::Step> steps = f.ColourAndLeaveOnAFullDisk({}, [] { ClickSlot(SLOT_DOWN); });
    steps.push_back([&] {
        EXPECT_EQ(currentPage, 0);
        EXPECT_FALSE(f.RegionSaved());
        f.full.reset();
        headless::key(VK_RETURN);  // Retry, the default button
    });
    steps.push_back([&] {
        EXPECT_EQ(currentPage, 1);
        EXPECT_TRUE(f.RegionSaved());
    });
    RunToTheEnd(steps);
}

TEST(SaveFailures, quitting_with_a_page_that_cannot_be_saved_asks_first_and_the_next_quit_goes)
{
    Fixture f;
    std::vector<headless::Step> steps = f.ColourAndLeaveOnAFullDisk({IDCANCEL}, [] { headless::type_char('q'); });
    steps.push_back([&] {
        ExpectSaveFailedBoxes(1);
        // Still colouring: the page and its frame, not the ending screen.
        EXPECT_TRUE(f.RegionShown());
        EXPECT_EQ(CountMismatches(ResourcePicture("LeftRightBorder"), 0, 0, 0, 70, 70, 460), 0);
        headless::type_char('q');
    });
    steps.push_back([&] {
        ExpectSaveFailedBoxes(1);
        EXPECT_EQ(CountMismatches(ResourcePicture("EndingScrn"), 0, 0, 0, 0, 800, 540, true), 0);
        f.full.reset();
        headless::click(400, 567);
    });
    RunToTheEnd(steps);
    EXPECT_EQ(ReadBytes(f.directory.File("bones.col")), f.suppliedBytes);
}

TEST(SaveFailures, with_logging_on_the_cause_of_a_failed_save_is_logged)
{
    Fixture f;
    logEnabled = 1;
    std::vector<headless::Step> steps = f.ColourAndLeaveOnAFullDisk({IDCANCEL}, [] { ClickSlot(SLOT_DOWN); });
    steps.push_back([&] { f.full.reset(); });
    RunToTheEnd(steps);
    logEnabled = 0;
    std::ifstream in(f.directory.File("log.txt"));
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("SavePage: cannot write"), std::string::npos) << log;
    EXPECT_NE(log.find("bones.col.tmp (error 112)"), std::string::npos) << log;  // ERROR_DISK_FULL
}

// Nothing of the child's is at stake: the program goes on with the default print method,
// and only the log says why the file is not there.
TEST(SaveFailures, a_print_method_file_that_cannot_be_created_is_logged_and_the_default_method_used)
{
    Fixture f;
    std::filesystem::create_directory(f.directory.File("printer.dta"));
    logEnabled = 1;
    RunToTheEnd({[] { headless::key(VK_RETURN); },
                 [] {
                     EXPECT_EQ(printLayout, PRINT_DEFAULT);
                     EXPECT_TRUE(headless::message_boxes().empty());
                 }});
    logEnabled = 0;
    std::ifstream in(f.directory.File("log.txt"));
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("printer.dta cannot be opened or created"), std::string::npos) << log;
}

}  // namespace
