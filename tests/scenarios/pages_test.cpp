// The six page files: missing pages at start-up and while turning pages, the ring of
// six with the current page saved before each turn, and giving up when none loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "page/page_file.h"
#include "shell/app.h"
#include "shell/main_window.h"
#include "ui/button_bar.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

using headless::pause;

// The script is parsed on the first call and then shared by the later ones, so callers may keep
// references into it.
const resource_files::ResourceScript& Script()
{
    static const resource_files::ResourceScript script = resource_files::ReadResourceScript();
    return script;
}

// Builds the expected warning by using string 8 as the printf format for the file name. The buffer
// cuts a text off after 511 characters.
std::string MissingText(const char* file)
{
    char text[512];
    std::snprintf(text, sizeof text, Script().strings.at(8).c_str(), file);
    return text;
}

std::vector<std::string> BoxTexts()
{
    std::vector<std::string> texts;
    for (const auto& box : headless::message_boxes())
        texts.push_back(box.text);
    return texts;
}

// Compares the screen with a page that has no colouring: index 0 must show black and any other
// index 0xEFEFEF, so a filled region counts as a mismatch. The page must be at least 660 by 460,
// because IndexAt does not check its range.
bool ShowsPage(const PageFile& page)
{
    int mismatches = 0;
    for (int y = 0; y < 460; ++y)
        for (int x = 0; x < 660; ++x)
            mismatches += PagePixel(x, y) != (page.IndexAt(x, y) == 0 ? 0x000000u : 0xEFEFEFu);
    return mismatches == 0;
}

TEST(Pages, with_all_six_missing_each_is_reported_then_the_program_gives_up)
{
    ScenarioDirectory directory({"bones.col", "duck.col", "parrots.col", "pig.col", "spider.col", "buy_me.col"});
    std::vector<headless::Step> steps{[] { headless::key(VK_RETURN); }};
    // Six boxes for the missing pages and a seventh for the closing message.
    for (int box = 0; box < 7; ++box)
        steps.push_back(AnswerBox());
    int exitCode = RunMellowtint(steps, ShowMessageBoxes);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(headless::script_finished());
    std::vector<std::string> expected;
    for (const PAGEENTRY& entry : PageTable)
        expected.push_back(MissingText(entry.fileName));
    expected.push_back(Script().strings.at(9));
    EXPECT_EQ(BoxTexts(), expected);
    const auto& last = headless::message_boxes().back();
    EXPECT_EQ(last.caption, Script().strings.at(5));
    EXPECT_EQ(last.flags, unsigned(MB_OK));
    // The colouring screen never appears: the frame was never drawn.
    EXPECT_NE(CountMismatches(ResourcePicture("LeftRightBorder"), 0, 0, 0, 70, 70, 460), 0);
}

// Each warning box runs its own loop, and the box that closes leaves a paint behind that
// comes in the next box's loop: no colouring screen may be painted and no input may act
// before a page has loaded.
TEST(Pages, with_the_first_two_missing_the_program_starts_on_the_third)
{
    ScenarioDirectory directory({"bones.col", "duck.col"});
    // Run while a box is open. A box joins message_boxes() once it has been answered, so the count
    // is 0 under the first box and 1 under the second.
    auto expectIntroUnderABox = [](size_t answered) {
        EXPECT_EQ(headless::message_boxes().size(), answered);
        EXPECT_FALSE(IsWindowEnabled(hwndMain)) << "the main window is enabled under the box";
        EXPECT_NE(GetFocus(), hwndMain) << "the box has lost the keyboard focus";
        // Needed besides the check above, which would also pass if no window had the focus.
        EXPECT_NE(GetFocus(), nullptr);
        EXPECT_NE(ButtonLayout[SLOT_INTRO_OK].hwnd, nullptr) << "the intro's OK button is gone";
        EXPECT_NE(CountMismatches(ResourcePicture("LeftRightBorder"), 0, 0, 0, 70, 70, 460), 0)
            << "the colouring screen was painted without a page";
    };
    RunMellowtint(
        {
            [] { headless::key(VK_RETURN); },
            [&] {
                expectIntroUnderABox(0);
                headless::key(VK_RETURN);
            },
            [&] {
                expectIntroUnderABox(1);
                // Keys that would turn or leave a page that has not loaded.
                headless::key(VK_NEXT, 0);
                headless::type_char('q');
            },
            pause(300),
            [&] {
                // The same state as before the keys and the pause: the second box is still open,
                // and neither key had an effect.
                expectIntroUnderABox(1);
                headless::key(VK_RETURN);
            },
            [&] {
                // Pages count from 0, so 2 is the third entry, the first whose file exists here.
                EXPECT_EQ(currentPage, 2);
                EXPECT_EQ(ScreenState, 0);
                EXPECT_TRUE(IsWindowEnabled(hwndMain));
                EXPECT_TRUE(ShowsPage(ReadPageFile(directory.File("parrots.col"))));
                EXPECT_EQ(
                    CountMismatches(ResourcePicture("Titles"), 0, 10 * PageTable[2].titleRow, 330, 561, 140, 10), 0);
            },
        },
        ShowMessageBoxes);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{MissingText("bones.col"), MissingText("duck.col")}));
    // Saving a page that had never loaded would have created its missing file.
    EXPECT_FALSE(std::filesystem::exists(directory.File("bones.col"))) << "a page was saved that never loaded";
    EXPECT_FALSE(std::filesystem::exists(directory.File("duck.col"))) << "a page was saved that never loaded";
}

// The rows of the "Titles" picture that name the six pages, in table order.
TEST(Pages, each_page_shows_its_own_title)
{
    ScenarioDirectory directory;
    // Written out here instead of taken from PageTable, so that a wrong titleRow in the table is
    // caught. A title is ten pixels high: row 34 starts at y = 340 of the picture.
    const int titleRows[PAGE_COUNT] = {10, 21, 34, 35, 41, 0};
    std::vector<headless::Step> steps{[] { headless::key(VK_RETURN); }};
    // The steps run after this loop has ended, so each captures its own copy of page. titleRows
    // can be held by reference because it outlives the run.
    for (int page = 0; page < PAGE_COUNT; ++page)
        steps.push_back([page, &titleRows] {
            EXPECT_EQ(currentPage, page);
            EXPECT_EQ(CountMismatches(ResourcePicture("Titles"), 0, 10 * titleRows[page], 330, 561, 140, 10), 0)
                << "page " << page;
            headless::key(VK_DOWN, 0);
        });
    RunMellowtint(steps);
    // Without this check, a run that ended early would skip the remaining steps and their
    // expectations unnoticed.
    EXPECT_TRUE(headless::script_finished());
}

// Header fields that the drawing calls refuse: such a page would stay black on the
// screen while fills went on unseen, so it is refused as not a page.
struct BadHeader {
    const char* name;
    size_t offset;  // of the little-endian field in the file
    int size;       // 2 or 4 bytes
    uint32_t value;
    // Lets the test framework print a failing parameter by its name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const BadHeader& header) { return out << header.name; }
};

class BadHeaders : public ::testing::TestWithParam<BadHeader> {};

TEST_P(BadHeaders, a_page_whose_header_the_drawing_refuses_is_not_a_page)
{
    ScenarioDirectory directory;
    const BadHeader param = GetParam();
    std::vector<uint8_t> bytes = ReadBytes(directory.File("bones.col"));
    // Writes the value lowest byte first: 257 in four bytes becomes 1, 1, 0, 0.
    for (int i = 0; i < param.size; ++i)
        bytes[param.offset + i] = uint8_t(param.value >> (8 * i));
    {
        // The enclosing block closes the stream, so the changed file is complete before the
        // program reads it.
        std::ofstream out(directory.File("bones.col"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    RunMellowtint(
        {
            [] { headless::key(VK_RETURN); },
            AnswerBox(),
            [&] {
                EXPECT_EQ(currentPage, 1);
                EXPECT_TRUE(ShowsPage(ReadPageFile(directory.File("duck.col"))));
            },
        },
        ShowMessageBoxes);
    // A file that exists but is refused gets string 7, not the text for a missing file, and the
    // program goes on to the next page.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{Script().strings.at(7)});
    EXPECT_EQ(ReadBytes(directory.File("bones.col")), bytes) << "the refused page is left alone";
}

// The offsets are those of the bitmap header's compression, planes and colours-used fields. 257 is
// one more than an 8-bit palette can hold.
INSTANTIATE_TEST_SUITE_P(Pages, BadHeaders,
                         ::testing::Values(BadHeader{"Compressed", 30, 4, 1}, BadHeader{"TwoPlanes", 26, 2, 2},
                                           BadHeader{"ColoursUsed257", 46, 4, 257}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pages, down_goes_round_the_ring_saving_each_page_it_leaves)
{
    ScenarioDirectory directory;
    std::vector<headless::Step> steps{[] { headless::key(VK_RETURN); }};
    // Before each turn the page about to be left is still the supplied 1-bit file. The sixth turn
    // leaves entry 5 and returns to page 0.
    for (int turn = 1; turn <= 6; ++turn)
        steps.push_back([&, turn] {
            EXPECT_EQ(ReadPageFile(directory.File(PageTable[turn - 1].fileName)).bitsPerPixel, 1);
            headless::key(VK_DOWN, 0);
        });
    steps.push_back([] { EXPECT_EQ(currentPage, 0); });
    RunMellowtint(steps);
    // Leaving a page rewrites it with 8 bits per pixel, so a file still at 1 bit would show a page
    // that was not saved.
    for (const PAGEENTRY& entry : PageTable)
        EXPECT_EQ(ReadPageFile(directory.File(entry.fileName)).bitsPerPixel, 8) << entry.fileName;
    EXPECT_TRUE(headless::message_boxes().empty());
}

TEST(Pages, colouring_is_kept_when_the_child_comes_back_to_a_page)
{
    ScenarioDirectory directory;
    const PageFile supplied = ReadPageFile(directory.File("bones.col"));
    // The size limits pick a blank region that is neither a speck nor very large. at(0) ends the
    // test with an exception if the page has none.
    const PageRegion region = BlankRegions(supplied, 500, 40000, 1).at(0);
    // Declared outside the steps because one step stores the colour and a later one compares with
    // it.
    uint32_t filled = 0;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { headless::click(70 + region.x, 70 + region.y); },
        [&] {
            filled = PagePixel(region.x, region.y);
            // If the click had filled nothing, the comparison after the return would pass without
            // proving anything.
            EXPECT_NE(filled, 0xEFEFEFu);
            // Up from page 0 wraps round to page 5, and the next step comes forward again, so the
            // page is both saved and reloaded.
            headless::key(VK_UP, 0);
        },
        [] {
            EXPECT_EQ(currentPage, 5);
            headless::key(VK_NEXT, 0);
        },
        [&] {
            EXPECT_EQ(currentPage, 0);
            int mismatches = 0;
            // Undoes the y * width + x numbering of the region's points for a page 660 wide.
            for (int point : region.points)
                mismatches += PagePixel(point % 660, point / 660) != filled;
            EXPECT_EQ(mismatches, 0);
        },
    });
}

TEST(Pages, a_page_saved_right_after_a_clear_keeps_its_mark_when_it_comes_back)
{
    ScenarioDirectory directory;
    const PageRegion region = BlankRegions(ReadPageFile(directory.File("bones.col")), 500, 40000, 1).at(0);
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] { headless::click(70 + region.x, 70 + region.y); },
        [] { headless::type_char('c'); },
        [] { headless::key(VK_DOWN, 0); },
        [&] {
            // The mark is checked twice: here in the saved file's header word, and after the
            // return in the program's own variable.
            EXPECT_EQ(ReadPageFile(directory.File("bones.col")).cleared, 1);
            headless::key(VK_UP, 0);
        },
        [] {
            EXPECT_EQ(currentPage, 0);
            EXPECT_EQ(pageCleared, 1);
        },
    });
}

TEST(Pages, a_missing_page_is_reported_and_skipped_in_the_direction_of_travel)
{
    ScenarioDirectory directory({"duck.col"});
    RunMellowtint(
        {
            [] { headless::key(VK_RETURN); },
            [] { headless::key(VK_DOWN, 0); },
            AnswerBox(),
            [] {
                // Going down from 0 passes over page 1 to 2, and going up from 2 passes over it to
                // 0. The missing page is reported both times.
                EXPECT_EQ(currentPage, 2);
                headless::key(VK_UP, 0);
            },
            AnswerBox(),
            [] { EXPECT_EQ(currentPage, 0); },
        },
        ShowMessageBoxes);
    EXPECT_TRUE(headless::script_finished());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{MissingText("duck.col"), MissingText("duck.col")}));
}

// The paint left behind by the first box comes inside the second box's loop; it must not
// enable the main window under that box nor take the box's focus. And while no page is
// loaded, a click on Down (on a window that a second start enabled) turns no page.
TEST(Pages, turning_past_two_missing_pages_leaves_each_box_in_charge)
{
    ScenarioDirectory directory({"duck.col", "parrots.col"});
    auto expectTheBoxInCharge = [](size_t answered) {
        EXPECT_EQ(headless::message_boxes().size(), answered);
        EXPECT_FALSE(IsWindowEnabled(hwndMain)) << "the main window is enabled under the box";
        EXPECT_NE(GetFocus(), hwndMain) << "the box has lost the keyboard focus";
    };
    HWND box = nullptr;
    RunMellowtint(
        {
            [] { headless::key(VK_RETURN); },
            [] { headless::key(VK_DOWN, 0); },
            [&] {
                expectTheBoxInCharge(0);
                headless::key(VK_RETURN);
            },
            [&] {
                expectTheBoxInCharge(1);
                // The box's focus window is remembered because the click on the main window may
                // move the focus. It is given back later so that Return reaches the box.
                box = GetFocus();
                EnableWindow(hwndMain, TRUE);  // as a second start does
                const ButtonSlot& down = ButtonLayout[SLOT_DOWN];
                headless::click(down.x + down.width / 2, down.y + down.height / 2);
            },
            pause(300),
            [&] {
                // Still the one answered box: the click has neither closed the second nor led to
                // another.
                EXPECT_EQ(headless::message_boxes().size(), 1u) << "a page turn started under the box";
                SetFocus(box);
                headless::key(VK_RETURN);
            },
            [] { EXPECT_EQ(currentPage, 3); },
        },
        ShowMessageBoxes);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{MissingText("duck.col"), MissingText("parrots.col")}));
    EXPECT_FALSE(std::filesystem::exists(directory.File("duck.col"))) << "a page was saved under a wrong name";
    EXPECT_FALSE(std::filesystem::exists(directory.File("parrots.col"))) << "a page was saved under a wrong name";
}

TEST(Pages, turning_the_page_gives_up_after_one_round_when_no_page_loads_any_more)
{
    ScenarioDirectory directory;
    int exitCode = RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            // Every page goes away, and the current one cannot be saved either.
            for (const PAGEENTRY& entry : PageTable)
                std::filesystem::remove(directory.File(entry.fileName));
            // A directory with the page's name stops a file from being written there, so saving
            // the current page fails.
            std::filesystem::create_directory(directory.File("bones.col"));
            headless::key(VK_DOWN, 0);
        },
        AnswerBox(), AnswerBox(), AnswerBox(), AnswerBox(), AnswerBox(), AnswerBox(), AnswerBox(),
    }, ShowMessageBoxes);
    EXPECT_TRUE(headless::script_finished());
    EXPECT_EQ(exitCode, 0);
    std::vector<std::string> texts = BoxTexts();
    // Six boxes for one round of the ring, plus the final message. The check is fatal because the
    // texts are indexed below.
    ASSERT_EQ(texts.size(), 7u);
    // The round starts after the current page, so boxes 1 to 5 name table entries 1 to 5. The
    // sixth text, for the entry that is now a directory, is not compared.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(texts[i - 1], MissingText(PageTable[i].fileName));
    EXPECT_EQ(texts[6], Script().strings.at(9));
}

}  // namespace
