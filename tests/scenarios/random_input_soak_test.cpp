// The random-input soak: the whole program driven by a fixed-seed stream of random
// clicks, mouse moves, colour choices, shortcut keys, focus changes and dialog answers.
// It must never crash or hang (the sanitizers and the host's watchdog stop a run that
// does), and every page must still load at the end. Each start of the program is a
// process of its own, as in use; when an input ends the program (Quit or a close), the
// next start goes on with the inputs that remain. Input i comes from its own generator
// seeded with (seed, i), so a start can begin anywhere in the stream.
// MELLOWTINT_SOAK_INPUTS and MELLOWTINT_SOAK_SEED change the count (10000) and seed.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "page/page_file.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char ROLE[] = "--soak";
constexpr char REACHED[] = "soak.reached";  // the inputs sent when a start ended

int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// One input of the stream, with its share of the stream in thousandths. Clicks at random
// points, shortcut keys and the ends of the program are rare: most clicks land on the page and start a fill, which
// takes up to a second, each key shows its button pressed for an eighth of a second, and
// each start costs most of a second.
struct InputKind {
    int share;
    void (*send)(std::mt19937& random);
};

int Uniform(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

void ClickSlot(int slot)
{
    const ButtonSlot& button = ButtonLayout[slot];
    headless::click(button.x + button.width / 2, button.y + button.height / 2);
}

const int keys[] = {VK_RETURN, VK_SPACE, VK_ESCAPE, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_TAB, 'A'};
const char characters[] = {'q', 'Q', 'p', 'c', 'C', 'i', 'I', 'x', ' '};

const InputKind kinds[] = {
    {499, [](std::mt19937& r) { headless::move_mouse(Uniform(r, 0, 799), Uniform(r, 0, 599)); }},
    {350, [](std::mt19937& r) { ClickSlot(Uniform(r, SLOT_GROUP_FIRST, BUTTON_COUNT - 1)); }},
    {6, [](std::mt19937& r) { headless::click(Uniform(r, 0, 799), Uniform(r, 0, 599)); }},
    {2, [](std::mt19937& r) {
         headless::press_button(Uniform(r, 0, 799), Uniform(r, 0, 599));
         headless::release_button(Uniform(r, 0, 799), Uniform(r, 0, 599));
     }},
    {60, [](std::mt19937& r) { headless::focus(Uniform(r, 0, 1) == 1); }},
    {10, [](std::mt19937& r) { headless::minimized(Uniform(r, 0, 1) == 1); }},
    // Dialog answers: Enter, Escape, or a click about where a dialog's buttons are.
    {50, [](std::mt19937& r) { headless::key(Uniform(r, 0, 1) ? VK_RETURN : VK_ESCAPE, 0); }},
    {5, [](std::mt19937& r) { headless::click(Uniform(r, 250, 550), Uniform(r, 300, 480)); }},
    {8, [](std::mt19937& r) { headless::key(keys[Uniform(r, 0, int(std::size(keys)) - 1)]); }},
    {8, [](std::mt19937& r) { headless::type_char(characters[Uniform(r, 0, int(std::size(characters)) - 1)]); }},
    {1, [](std::mt19937&) { headless::request_close(); }},
    {1, [](std::mt19937&) { ClickSlot(SLOT_QUIT); }},
};

void SendInput(unsigned seed, int index)
{
    std::seed_seq seeds{seed, unsigned(index)};
    std::mt19937 random(seeds);
    int pick = Uniform(random, 0, 999);
    for (const InputKind& kind : kinds) {
        if (pick < kind.share) {
            kind.send(random);
            return;
        }
        pick -= kind.share;
    }
}

// One start of the program: sends inputs from `first` on until the program ends or
// `count` is reached, and leaves the number reached in REACHED.
int RunOneStart(unsigned seed, int first, int count)
{
    static int reached = first;
    std::vector<headless::Step> steps;
    for (int i = first; i < count; ++i)
        steps.push_back([seed, i] {
            SendInput(seed, i);
            reached = i + 1;
        });
    RunMellowtint(steps);
    std::ofstream(REACHED) << reached;
    return 0;
}

TEST(RandomInputSoak, the_program_survives_random_input_and_every_page_loads_afterwards)
{
    int total = 0;
    for (const InputKind& kind : kinds)
        total += kind.share;
    ASSERT_EQ(total, 1000);
    ScenarioDirectory directory;
    const int inputs = Setting("MELLOWTINT_SOAK_INPUTS", 10000);
    const std::string seed = std::to_string(Setting("MELLOWTINT_SOAK_SEED", 14));
    std::string self = fs::read_symlink("/proc/self/exe").string(), role = ROLE, count = std::to_string(inputs);
    int sent = 0, starts = 0;
    while (sent < inputs) {
        ++starts;
        std::string first = std::to_string(sent);
        char* argv[] = {self.data(), role.data(), const_cast<char*>(seed.c_str()), first.data(), count.data(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "start " << starts << " from input " << sent << " ended with status " << status;
        int reached = 0;
        std::ifstream(REACHED) >> reached;
        ASSERT_GT(reached, sent) << "start " << starts << " took no input";
        sent = reached;
    }
    int saved = 0;
    for (const PAGEENTRY& entry : PageTable) {
        PageFile page = ReadPageFile(directory.File(entry.fileName).string());
        EXPECT_EQ(page.width, 660) << entry.fileName;
        EXPECT_FALSE(fs::exists(directory.File(std::string(entry.fileName) + ".tmp"))) << entry.fileName;
        saved += page.bitsPerPixel == 8;
    }
    std::printf("%d inputs over %d starts of the program; %d of 6 pages saved\n", sent, starts, saved);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == ROLE)
        return RunOneStart(unsigned(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
