// The diagnostic log: off in a normal run, and with logging on, time-stamped lines that
// extend an existing log.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "shell/app.h"
#include "shell/single_instance.h"
#include "shell/diagnostics.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

// One parsed log line. ReadLog fills it from the two groups of its pattern, so the message holds
// neither the stamp nor the line ending.
struct LogLine {
    long stamp;
    std::string message;
};

// The lines of log.txt after the first `skip`; every line must end with CR LF.
std::vector<LogLine> ReadLog(const std::filesystem::path& file, size_t skip)
{
    // Binary mode keeps the CR in the data. getline removes just the LF, which leaves the CR for
    // the pattern to check.
    std::ifstream in(file, std::ios::binary);
    std::vector<LogLine> lines;
    std::string line;
    // The minus sign is allowed because a stamp taken from a signed 32-bit millisecond count can
    // be negative. "1:  an earlier run\r" gives "1" and "an earlier run".
    const std::regex format("(-?[0-9]+):  (.*)\r");
    for (size_t n = 0; std::getline(in, line); ++n) {
        if (n < skip)
            continue;
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, format)) << line;
        // A failed match leaves no groups, and std::stol would throw on an empty string. The bad
        // line is therefore reported above and left out of the result.
        if (!match.empty())
            lines.push_back(LogLine{std::stol(match[1]), match[2]});
    }
    return lines;
}

TEST(Log, with_logging_on_lines_are_time_stamped_in_tenths_and_appended)
{
    ScenarioDirectory directory;
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the program starts.
    std::ofstream(directory.File("log.txt"), std::ios::binary) << "1:  an earlier run\r\n";
    logEnabled = 1;
    // The same cast and division as for the later bound, so both are signed tenths of a second:
    // 12345 ms becomes 123.
    long before = static_cast<int32_t>(timeGetTime()) / 100;
    RunMellowtint({[] { headless::key(VK_RETURN); }});
    long after = static_cast<int32_t>(timeGetTime()) / 100;

    EXPECT_EQ(ReadLog(directory.File("log.txt"), 0).at(0).message, "an earlier run");
    // The planted line is skipped because its stamp, 1, need not lie between the two bounds.
    std::vector<LogLine> lines = ReadLog(directory.File("log.txt"), 1);
    // A fatal check, since the lines below index the first three entries.
    ASSERT_GE(lines.size(), 3u);
    const std::string handle = std::to_string(reinterpret_cast<intptr_t>(singleInstanceGuard.hMutexOneInstance));
    EXPECT_EQ(lines[0].message, "1 NOT NULL hMutexOneInstance " + handle);
    EXPECT_EQ(lines[1].message, "ReleaseMutex succeeded");
    EXPECT_EQ(lines[2].message, "2 NOT NULL hMutexOneInstance " + handle);
    for (const LogLine& line : lines) {
        EXPECT_GE(line.stamp, before);
        EXPECT_LE(line.stamp, after);
    }
}

struct DisplayCase {
    const char* name;
    bool displayAvailable;
    bool fullScreenPossible;
    const char* line;  // the line that records the failure
};

class DisplayFailures : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFailures, are_logged_and_the_program_runs_on_in_its_window)
{
    ScenarioDirectory directory;
    const DisplayCase param = GetParam();
    logEnabled = 1;
    RunMellowtint({[] { headless::key(VK_RETURN); }, [] { EXPECT_FALSE(headless::is_fullscreen()); }},
                  [&] {
                      headless::set_display_available(param.displayAvailable);
                      headless::set_fullscreen_possible(param.fullScreenPossible);
                  });
    bool found = false;
    // The failure may stand anywhere among the other lines, so a single match is enough.
    for (const LogLine& line : ReadLog(directory.File("log.txt"), 0))
        found = found || line.message == param.line;
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Log, DisplayFailures,
                         ::testing::Values(DisplayCase{"NoDirectDraw", false, true, "DirectDrawCreateEx"},
                                           DisplayCase{"NoFullScreenMode", true, false, "SetDisplayMode"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Log, a_normal_run_writes_no_log_even_when_directdraw_fails)
{
    ScenarioDirectory directory;
    // Set explicitly because the other tests in this file leave the global at 1.
    logEnabled = 0;
    RunMellowtint({[] { headless::key(VK_RETURN); }}, [] { headless::set_display_available(false); });
    EXPECT_FALSE(std::filesystem::exists(directory.File("log.txt")));
}

}  // namespace
