// Killing the program while it saves. A child process runs the program on the headless
// host up to the colouring screen and then, on each request of the test, forks a copy
// that colours a small region of each page and turns to the next page (a save) as fast
// as it can; the test kills that copy with SIGKILL at a random moment and checks that
// every page file holds either its old content or a new one, never a mix. Every tenth
// kill a fresh start of the program follows, and the test checks that it has dealt with
// what the saves left behind ("name.col.tmp": a complete newer page replaces the page,
// anything else is removed). MELLOWTINT_KILLS sets the number of kills (200 by default);
// the seed is fixed. The music file is left out, so that no timer thread is lost in the
// fork.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "kernel/instance_directory.h"
#include "page/page_file.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char FORKING_ROLE[] = "--fork-colouring-copies";
constexpr char FRESH_START_ROLE[] = "--start";
constexpr char READY[] = "child.ready";    // a fresh start has dealt with the leftovers
constexpr char GO[] = "child.go";          // the test has looked: the fresh start may end
constexpr char FORK[] = "child.fork";      // the test asks for a colouring copy
constexpr char STOP[] = "child.stop";      // the test has done
constexpr char FORKED[] = "child.forked";  // the pid of the copy
constexpr char REAPED[] = "child.reaped";  // the copy has died
constexpr int ROUNDS = 200;                // far more than a copy lives through
constexpr int MAX_KILL_DELAY_MS = 300;
constexpr int FRESH_START_EVERY = 10;

std::vector<uint8_t> ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// A supplied page, and the region of it that the child colours with shade 1 or 2.
struct PageModel {
    std::vector<uint8_t> suppliedBytes;
    PageRegion region;
    std::map<uint8_t, std::vector<uint8_t>> saved;  // the 8-bit pixels, by the region's colour
};

std::vector<PageModel> Models()
{
    std::vector<PageModel> models;
    for (const PAGEENTRY& entry : PageTable) {
        PageModel m;
        fs::path file = resource_files::SourcePath(std::string("data/") + entry.fileName);
        m.suppliedBytes = ReadWhole(file);
        PageFile supplied = ReadPageFile(file.string());
        m.region = BlankRegions(supplied, 1000, 6000, 1).at(0);
        for (uint8_t colour : {uint8_t(225), uint8_t(1), uint8_t(2)}) {
            std::vector<uint8_t> indices = supplied.indices;
            for (int point : m.region.points)
                indices[point] = colour;
            std::vector<uint8_t>& rows = m.saved[colour];  // bottom row first, as in the file
            for (int y = 459; y >= 0; --y)
                rows.insert(rows.end(), indices.begin() + y * 660, indices.begin() + (y + 1) * 660);
        }
        models.push_back(m);
    }
    return models;
}

void ClickSlot(int slot)
{
    const ButtonSlot& button = ButtonLayout[slot];
    headless::click(button.x + button.width / 2, button.y + button.height / 2);
}

bool WaitForFile(const char* name, int timeoutMs)
{
    for (int waited = 0; !fs::exists(name); waited += 1) {
        if (waited > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WriteText(const char* name, const std::string& text)
{
    std::string part = std::string(name) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
    fs::rename(part, name);  // the reader never sees half of it
}

int Threads()
{
    return int(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

bool isCopy = false;

// Inside the program's wait: forks one colouring copy per request until told to stop.
// The copy returns and goes on with the script; this process waits for it to die.
void ForkCopies()
{
    // Besides this thread, the one that waits for calls from a second instance, which holds
    // nothing while it waits; the copy goes without it.
    if (Threads() > 2) {
        std::fprintf(stderr, "the program runs %d threads: a fork would lose them\n", Threads());
        return;
    }
    for (;;) {
        while (!fs::exists(FORK) && !fs::exists(STOP))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (fs::exists(STOP))
            return;
        fs::remove(FORK);
        pid_t copy = fork();
        if (copy == 0) {
            isCopy = true;
            return;
        }
        WriteText(FORKED, std::to_string(copy));
        int status = 0;
        waitpid(copy, &status, 0);
        WriteText(REAPED, "");
    }
}

// The forking child: the program on the colouring screen, with the first group chosen;
// its copies colour and turn. `points` holds the page point to click on each page, as
// "x,y" in table order.
int ForkColouringCopies(const std::string& scope, const std::vector<std::string>& points)
{
    headless::set_instance_scope(scope);
    static std::vector<POINT> clicks;
    for (const std::string& point : points)
        clicks.push_back(POINT{std::stoi(point), std::stoi(point.substr(point.find(',') + 1))});
    std::vector<headless::Step> steps = {
        [] { headless::key(VK_RETURN); },
        [] { ClickSlot(SLOT_GROUP_FIRST); },
        ForkCopies,
    };
    for (int round = 0; round < ROUNDS; ++round) {
        steps.push_back([round] {
            if (isCopy)
                ClickSlot(SLOT_SHADE_FIRST + round % 2);
        });
        steps.push_back([] {
            if (isCopy)
                headless::click(70 + clicks[currentPage].x, 70 + clicks[currentPage].y);
        });
        steps.push_back([] {
            if (isCopy)
                ClickSlot(SLOT_DOWN);
        });
    }
    RunMellowtint(steps);
    return 0;
}

// A fresh start that says when it is running and ends when told, saving nothing.
int StartAndEnd(const std::string& scope)
{
    headless::set_instance_scope(scope);
    RunMellowtint({[] {
        std::fclose(std::fopen(READY, "w"));
        WaitForFile(GO, 20000);
    }});
    return 0;
}

// Empty when the file holds the supplied page or the 8-bit page with its region all in
// one of the child's colours (or still blank) and every other pixel as supplied, else
// what is wrong with it.
std::string Problem(const std::vector<uint8_t>& bytes, const PageModel& m)
{
    if (bytes == m.suppliedBytes)
        return "";
    auto word = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    if (bytes.size() != PAGE_FILE_BYTES || bytes[0] != 'C' || bytes[1] != 'O' || word(18) != 660 ||
        word(22) != 460 || word(28) != 8 || word(10) != 1078)
        return "not a whole 8-bit page: " + std::to_string(bytes.size()) + " bytes";
    const PageRegion& r = m.region;
    auto colour = m.saved.find(bytes[1078 + (459 - r.points[0] / 660) * 660 + r.points[0] % 660]);
    if (colour == m.saved.end() || memcmp(bytes.data() + 1078, colour->second.data(), colour->second.size()) != 0)
        return "pixels torn";
    return "";
}

struct Leftover {
    fs::path path;
    std::vector<uint8_t> bytes;
    bool replaces;  // a complete page newer than the page file
};

std::vector<Leftover> FindLeftovers(const std::vector<PageModel>& models)
{
    std::vector<Leftover> found;
    for (size_t i = 0; i < models.size(); ++i) {
        fs::path page = PageTable[i].fileName;
        fs::path leftover = page.string() + ".tmp";
        if (!fs::exists(leftover))
            continue;
        std::vector<uint8_t> bytes = ReadWhole(leftover);
        bool complete = bytes.size() == PAGE_FILE_BYTES && Problem(bytes, models[i]).empty();
        bool newer = fs::last_write_time(leftover) > fs::last_write_time(page);
        found.push_back({page, bytes, complete && newer});
    }
    return found;
}

pid_t Spawn(std::vector<std::string> args)
{
    args.insert(args.begin(), fs::read_symlink("/proc/self/exe").string());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    return posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child : -1;
}

pid_t StartForkingChild(const std::string& scope, const std::vector<PageModel>& models)
{
    std::vector<std::string> args = {FORKING_ROLE, scope};
    for (const PageModel& m : models)
        args.push_back(std::to_string(m.region.x) + "," + std::to_string(m.region.y));
    return Spawn(args);
}

std::string TakeText(const char* name)
{
    std::string text;
    std::ifstream(name) >> text;
    fs::remove(name);
    return text;
}

// A fresh start with the files as they are; checks what it did with the leftovers.
void CheckFreshStart(const std::string& scope, const std::vector<PageModel>& models, int& replaced, int& removed)
{
    const std::vector<Leftover> leftovers = FindLeftovers(models);
    pid_t child = Spawn({FRESH_START_ROLE, scope});
    ASSERT_GT(child, 0);
    ASSERT_TRUE(WaitForFile(READY, 30000)) << "the fresh start did not start";
    for (const Leftover& left : leftovers) {
        EXPECT_FALSE(fs::exists(left.path.string() + ".tmp")) << left.path << ": leftover kept";
        if (left.replaces) {
            EXPECT_EQ(ReadWhole(left.path), left.bytes) << left.path << ": newer leftover not taken";
        }
        (left.replaces ? replaced : removed)++;
    }
    fs::remove(READY);
    std::fclose(std::fopen(GO, "w"));
    int status = 0;
    waitpid(child, &status, 0);
    fs::remove(GO);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

int KillCount()
{
    const char* text = std::getenv("MELLOWTINT_KILLS");
    return text ? std::atoi(text) : 200;
}

TEST(KillDuringSave, pages_are_old_or_new_after_every_kill_and_the_next_start_handles_leftovers)
{
    ScenarioDirectory directory({"mellowtint.mid"});
    const std::vector<PageModel> models = Models();
    const std::string scope = "kill-during-save-" + std::to_string(getpid());
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> delay(0, MAX_KILL_DELAY_MS);
    int kills = KillCount(), midSave = 0, replaced = 0, removed = 0, saved = 0;
    pid_t forking = StartForkingChild(scope + "-forking", models);
    ASSERT_GT(forking, 0);
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::fclose(std::fopen(FORK, "w"));
        ASSERT_TRUE(WaitForFile(FORKED, 30000)) << "no colouring copy";
        pid_t copy = std::stoi(TakeText(FORKED));
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(copy, SIGKILL);
        ASSERT_TRUE(WaitForFile(REAPED, 10000)) << "the copy did not die";
        fs::remove(REAPED);
        for (size_t i = 0; i < models.size(); ++i) {
            EXPECT_EQ(Problem(ReadWhole(PageTable[i].fileName), models[i]), "") << PageTable[i].fileName;
            midSave += fs::exists(std::string(PageTable[i].fileName) + ".tmp");
        }
        if ((kill + 1) % FRESH_START_EVERY == 0)
            CheckFreshStart(scope + "-fresh", models, replaced, removed);
    }
    std::fclose(std::fopen(STOP, "w"));
    int status = 0;
    waitpid(forking, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the forking child failed";
    for (size_t i = 0; i < models.size(); ++i)
        saved += ReadWhole(PageTable[i].fileName) != models[i].suppliedBytes;
    // The last start: no leftover stays, and every page loads.
    CheckFreshStart(scope + "-fresh", models, replaced, removed);
    for (const PAGEENTRY& entry : PageTable) {
        EXPECT_FALSE(fs::exists(std::string(entry.fileName) + ".tmp")) << entry.fileName;
        EXPECT_EQ(ReadPageFile(entry.fileName).width, 660) << entry.fileName;
    }
    for (const std::string& name : {scope + "-forking", scope + "-fresh"}) {
        headless::set_instance_scope(name);
        std::error_code ignored;
        fs::remove_all(kernel::instance_directory(), ignored);
    }
    std::printf("%d kills, %d leaving a save under way; leftovers met by a fresh start: %d taken as newer, "
                "%d removed; %d of 6 pages saved at least once\n",
                kills, midSave, replaced, removed, saved);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == FORKING_ROLE)
        return ForkColouringCopies(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    if (argc == 3 && std::string(argv[1]) == FRESH_START_ROLE)
        return StartAndEnd(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
