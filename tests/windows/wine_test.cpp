// The Windows program under wine: the 64-bit mellowtint.exe from the zip runs on a private
// Xvfb display with a fresh wine prefix and a private CUPS server; it is driven through the
// intro, one fill, the next page and back, a print through the system's print dialog and
// Quit with the ending button, as the headless host is for the same input, and a second
// start on the way must end at once. Its screens are compared pixel by pixel with the
// headless frames (a dialog's controls aside), its page files and its printed sheet with
// the headless run's, and its log shows the start-up and the clean end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <thread>

#include "tests/print/cups_server.h"
#include "tests/print/printed_page.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/dialog_template.h"
#include "win32.h"

extern char** environ;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
constexpr int PRINT_DPI = 300;  // the queue's resolution, and the one the sheets are read back at
using Frame = std::vector<uint32_t>;  // WIDTH x HEIGHT, 0x00RRGGBB, top row first
using Clock = std::chrono::steady_clock;

// One screen of both runs, and the rectangles left out of the comparison: a dialog's
// controls, which come out a pixel smaller where the system's dialog base units are not
// 8 x 16 (wine's are 7 x 16), as the template's conversion truncates.
struct Screen {
    const char* name;
    std::vector<RECT> controls;
    Frame headless, wine;
};

struct Difference {
    int total = 0;            // pixels that differ anywhere
    int outsideControls = 0;  // of those, pixels outside the screen's controls
    int left = WIDTH, top = HEIGHT, right = 0, bottom = 0;  // their bounding box outside the controls
};

// The controls of a full-screen dialog; its table units are two screen pixels.
std::vector<RECT> DialogRects(int dialog)
{
    InitDialogTables();
    std::vector<RECT> rects;
    for (const DialogItem* item = dialogItemTables[dialog]; item->cx != 0; ++item)
        rects.push_back(RECT{2 * item->x, 2 * item->y, 2 * (item->x + item->cx), 2 * (item->y + item->cy)});
    return rects;
}

bool InRects(int x, int y, const std::vector<RECT>& rects)
{
    for (const RECT& r : rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

Difference Compare(const Frame& a, const Frame& b, const std::vector<RECT>& controls)
{
    Difference d;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            if (a[y * WIDTH + x] == b[y * WIDTH + x])
                continue;
            ++d.total;
            if (InRects(x, y, controls))
                continue;
            ++d.outsideControls;
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x + 1);
            d.bottom = std::max(d.bottom, y + 1);
        }
    return d;
}

// A binary PPM (P6, maxval 255) of at least WIDTH x HEIGHT, cut to that size; empty when
// the file is not one.
Frame ReadPpm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    in.get();
    if (!in || magic != "P6" || maxval != 255 || width < WIDTH || height < HEIGHT)
        return {};
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    if (!in)
        return {};
    Frame frame(WIDTH * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const unsigned char* p = &rgb[(size_t(y) * width + x) * 3];
            frame[y * WIDTH + x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    return frame;
}

bool WritePpm(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (uint32_t c : pixels) {
        const char rgb[3] = {char(c >> 16), char(c >> 8), char(c)};
        out.write(rgb, 3);
    }
    return bool(out);
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit code of the process once it has ended, -1 when it has not within the time.
int WaitForExit(pid_t pid, std::chrono::seconds limit)
{
    for (auto end = Clock::now() + limit; Clock::now() < end;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

int RunCommand(const std::vector<std::string>& args, const std::string& output)
{
    pid_t pid = Spawn(args, output);
    return pid < 0 ? -1 : WaitForExit(pid, std::chrono::seconds(120));
}

// A private X display and a fresh wine prefix, both in a temporary directory; removed
// with everything running in them when the session ends.
class WineSession {
public:
    WineSession()
    {
        char pattern[] = "/tmp/mellowtint_wine_XXXXXX";
        directory = mkdtemp(pattern);
        output = (directory / "output.txt").string();
        StartDisplay();
        setenv("WINEPREFIX", (directory / "prefix").c_str(), 1);
        setenv("WINEARCH", "win64", 1);
        setenv("WINEDEBUG", "-all", 1);
        setenv("WINESERVER", WINESERVER, 1);
        // No .NET or HTML engine for the prefix: the program needs neither.
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    }
    ~WineSession()
    {
        RunCommand({WINESERVER, "-k"}, output);
        if (display > 0) {
            kill(display, SIGTERM);
            waitpid(display, nullptr, 0);
        }
        std::filesystem::remove_all(directory);
    }
    std::filesystem::path Directory() const { return directory; }
    const std::string& Output() const { return output; }

    // The top-left WIDTH x HEIGHT of the screen; empty when it cannot be read.
    Frame Screenshot() const
    {
        std::string file = (directory / "screen.ppm").string();
        if (RunCommand({IMPORT, "-window", "root", "-depth", "8", "ppm:" + file}, output) != 0)
            return {};
        return ReadPpm(file);
    }
    bool Xdotool(const std::vector<std::string>& args) const
    {
        std::vector<std::string> command{XDOTOOL};
        command.insert(command.end(), args.begin(), args.end());
        return RunCommand(command, output) == 0;
    }

private:
    // Xvfb picks a free display number and writes it to the pipe.
    void StartDisplay()
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        display = Spawn({XVFB, "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
                        output);
        close(fds[1]);
        char number[16] = {};
        ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        ASSERT_GT(n, 0) << "Xvfb did not start";
        setenv("DISPLAY", (":" + std::string(number, strcspn(number, "\n"))).c_str(), 1);
    }

    std::filesystem::path directory;
    std::string output;
    pid_t display = -1;
};

// Takes screenshots until one matches the headless frame outside the controls, or the time
// is up; returns the last one.
Frame WaitForScreen(const WineSession& session, const Screen& screen, std::chrono::seconds limit)
{
    Frame shot;
    for (auto end = Clock::now() + limit; Clock::now() < end;) {
        shot = session.Screenshot();
        if (!shot.empty() && Compare(shot, screen.headless, screen.controls).outsideControls == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return shot;
}

// Takes screenshots until one differs from the frame, or the time is up.
void WaitForChange(const WineSession& session, const Frame& frame, std::chrono::seconds limit)
{
    for (auto end = Clock::now() + limit; Clock::now() < end;) {
        Frame shot = session.Screenshot();
        if (!shot.empty() && shot != frame)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

// True once the server's queue has written `count` PDFs and has no job left.
bool WaitForPdfs(const CupsServer& server, size_t count, std::chrono::seconds limit)
{
    for (auto end = Clock::now() + limit; Clock::now() < end;) {
        if (server.Pdfs().size() >= count)
            return server.WaitForJobs();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return false;
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Wine, the_windows_program_colours_saves_and_ends_as_the_headless_one_does)
{
    enum { INTRO, PAGE, COLOURED, NEXT, BACK, ENDING };
    Screen screens[] = {
        {"intro", {}, {}, {}},
        {"page", {}, {}, {}},
        {"coloured", {}, {}, {}},
        {"next", {}, {}, {}},
        {"back", {}, {}, {}},
        {"ending", DialogRects(DLG_ENDING), {}, {}},
    };

    // Both runs print on this server's one queue; wine finds it through CUPS_SERVER.
    CupsServer server;
    REQUIRE_CUPS_SERVER(server);
    ASSERT_TRUE(server.AddPdfQueue("pdf", PRINT_DPI, true));

    // The headless run: intro, Enter, one click into the first large blank region, the next
    // page and back, Print, Quit.
    ScenarioDirectory headlessDirectory;
    const PageFile supplied = ReadPageFile(headlessDirectory.File("bones.col"));
    const std::vector<PageRegion> regions = BlankRegions(supplied, 5000, 60000, 1);
    ASSERT_EQ(regions.size(), 1u);
    const int clickX = 70 + regions[0].x, clickY = 70 + regions[0].y;
    RunMellowtint({
        headless::pause(300),
        [&] { screens[INTRO].headless = headless::framebuffer(); headless::key(VK_RETURN); },
        headless::pause(300),
        [&] { screens[PAGE].headless = headless::framebuffer(); headless::click(clickX, clickY); },
        headless::pause(300),
        [&] { screens[COLOURED].headless = headless::framebuffer(); headless::key(VK_DOWN); },
        headless::pause(300),
        [&] { screens[NEXT].headless = headless::framebuffer(); headless::key(VK_UP); },
        headless::pause(300),
        [&] { screens[BACK].headless = headless::framebuffer(); headless::type_char('p'); },
        headless::pause(300),
        [&] { headless::type_char('q'); },
        headless::pause(300),
        [&] { screens[ENDING].headless = headless::framebuffer(); headless::click(400, 567); },
    });
    const PageFile expected = ReadPageFile(headlessDirectory.File("bones.col"));
    ASSERT_EQ(expected.bitsPerPixel, 8);
    ASSERT_TRUE(server.WaitForJobs());
    ASSERT_EQ(server.Pdfs().size(), 1u);

    // The wine run, the same input through the X server.
    auto started = Clock::now();
    WineSession session;
    const std::filesystem::path folder = session.Directory() / "Mellowtint";
    ASSERT_EQ(RunCommand({CMAKE, "-E", "chdir", session.Directory().string(), CMAKE, "-E", "tar", "xf", WINDOWS_ZIP},
                  session.Output()),
              0);
    ASSERT_EQ(RunCommand({WINE64, "wineboot", "--init"}, session.Output()), 0);
    // Xvfb has no accelerated OpenGL, and wine's OpenGL presentation of a DirectDraw window
    // leaves out the window's GDI-drawn children; its GDI renderer shows them.
    ASSERT_EQ(RunCommand({WINE64, "reg", "add", "HKCU\\Software\\Wine\\Direct3D", "/v", "renderer", "/t", "REG_SZ",
                          "/d", "gdi", "/f"},
                         session.Output()),
              0);
    auto prefixReady = Clock::now();

    setenv("MELLOWTINT_LOG", "1", 1);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    pid_t program = Spawn({WINE64, "mellowtint.exe"}, session.Output());
    ASSERT_GT(program, 0);
    auto reach = [&](int index) {
        screens[index].wine = WaitForScreen(session, screens[index], std::chrono::seconds(60));
        WritePpm(screens[index].wine, WIDTH, HEIGHT, std::string(SHOT_DIR "/wine_") + screens[index].name + ".ppm");
    };
    // The pointer on the window gives it the keyboard (no window manager runs).
    reach(INTRO);
    EXPECT_TRUE(session.Xdotool({"mousemove", "400", "300", "key", "Return"}));
    reach(PAGE);
    // A second start finds the first through the mutex and the shared section and ends.
    EXPECT_EQ(RunCommand({WINE64, "mellowtint.exe"}, session.Output()), 0);
    EXPECT_TRUE(session.Xdotool({"mousemove", std::to_string(clickX), std::to_string(clickY), "click", "1"}));
    reach(COLOURED);
    EXPECT_TRUE(session.Xdotool({"key", "Down"}));
    reach(NEXT);
    EXPECT_TRUE(session.Xdotool({"key", "Up"}));
    reach(BACK);
    // Print: Enter takes the default button, OK, of wine's print dialog.
    EXPECT_TRUE(session.Xdotool({"key", "p"}));
    WaitForChange(session, screens[BACK].headless, std::chrono::seconds(30));
    EXPECT_TRUE(session.Xdotool({"key", "Return"}));
    EXPECT_TRUE(WaitForPdfs(server, 2, std::chrono::seconds(60)));
    reach(BACK);
    EXPECT_TRUE(session.Xdotool({"key", "q"}));
    reach(ENDING);
    EXPECT_TRUE(session.Xdotool({"mousemove", "400", "567", "click", "1"}));
    EXPECT_EQ(WaitForExit(program, std::chrono::seconds(60)), 0) << ReadText(session.Output());
    auto ended = Clock::now();
    ASSERT_EQ(chdir(headlessDirectory.File("").c_str()), 0);

    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    printf("wine prefix: %lld ms, program run: %lld ms\n",
           (long long)duration_cast<milliseconds>(prefixReady - started).count(),
           (long long)duration_cast<milliseconds>(ended - prefixReady).count());
    for (const Screen& screen : screens) {
        ASSERT_EQ(screen.wine.size(), size_t(WIDTH * HEIGHT)) << screen.name << ": no screenshot";
        Difference d = Compare(screen.wine, screen.headless, screen.controls);
        printf("%-8s differing pixels: %6d in all, %6d outside the controls", screen.name, d.total, d.outsideControls);
        if (d.outsideControls > 0)
            printf(", within (%d, %d)-(%d, %d)", d.left, d.top, d.right, d.bottom);
        printf("\n");
        WritePpm(screen.headless, WIDTH, HEIGHT, std::string(SHOT_DIR "/headless_") + screen.name + ".ppm");
        EXPECT_EQ(d.outsideControls, 0) << screen.name << " differs; see wine_" << screen.name << ".ppm and headless_"
                                       << screen.name << ".ppm in " SHOT_DIR;
    }

    const PageFile saved = ReadPageFile((folder / "bones.col").string());
    EXPECT_EQ(saved.bitsPerPixel, 8);
    EXPECT_EQ(saved.bytesOnDisk, 304678u);
    EXPECT_NE(saved.indices, supplied.indices);
    for (const char* page : {"bones.col", "duck.col", "parrots.col", "pig.col", "spider.col", "buy_me.col"})
        EXPECT_EQ(ReadBytes(folder / page), ReadBytes(headlessDirectory.File(page))) << page << " differs from the headless run's";

    ASSERT_EQ(server.Pdfs().size(), 2u);
    EXPECT_EQ(server.JobTitle(1), "Mellowtint: Printing");
    const PrintedPage headlessSheet = RenderPdf(server.Pdfs()[0], PRINT_DPI);
    const PrintedPage wineSheet = RenderPdf(server.Pdfs()[1], PRINT_DPI);
    ASSERT_EQ(wineSheet.width, headlessSheet.width);
    ASSERT_EQ(wineSheet.height, headlessSheet.height);
    WritePpm(headlessSheet.pixels, headlessSheet.width, headlessSheet.height, SHOT_DIR "/headless_sheet.ppm");
    WritePpm(wineSheet.pixels, wineSheet.width, wineSheet.height, SHOT_DIR "/wine_sheet.ppm");
    const Box headlessInk = InkBox(headlessSheet), wineInk = InkBox(wineSheet);
    printf("printed picture: (%d, %d)-(%d, %d) headless, (%d, %d)-(%d, %d) wine, at %d dpi\n", headlessInk.left,
           headlessInk.top, headlessInk.right, headlessInk.bottom, wineInk.left, wineInk.top, wineInk.right,
           wineInk.bottom, PRINT_DPI);
    EXPECT_NEAR(wineInk.left, headlessInk.left, 1);
    EXPECT_NEAR(wineInk.top, headlessInk.top, 1);
    EXPECT_NEAR(wineInk.right, headlessInk.right, 1);
    EXPECT_NEAR(wineInk.bottom, headlessInk.bottom, 1);

    const std::string log = ReadText(folder / "log.txt");
    EXPECT_NE(log.find("1 NOT NULL hMutexOneInstance"), std::string::npos) << log;
    EXPECT_NE(log.find("2 Destr hMutexOneInstance"), std::string::npos) << log;
    EXPECT_EQ(log.find("\r\r\n"), std::string::npos) << "log lines end with CR LF, not with a doubled CR";
    std::smatch found;
    ASSERT_TRUE(std::regex_search(log, found, std::regex("hOther ([0-9]+)  hGlobal ([0-9]+)"))) << log;
    EXPECT_NE(found[1], "0");
    EXPECT_EQ(found[1], found[2]);
}

}  // namespace
