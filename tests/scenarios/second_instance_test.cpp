// Two real processes: while the program runs, a second start brings the first one's
// window forward (restored and enabled) and ends with code 0 without a window of its own.
// The test executable is its own second instance: "--second-instance <scope>".
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kernel/instance_directory.h"
#include "shell/app.h"
#include "shell/single_instance.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

extern char** environ;

namespace {

std::string selfPath;

// Names the scope both processes share and removes its directory when the test ends
// (a private scope is removed by the host itself; a named one is the test's to clear).
struct SharedScope {
    explicit SharedScope(const std::string& name) { headless::set_instance_scope(name); }
    ~SharedScope()
    {
        std::error_code ignored;
        std::filesystem::remove_all(kernel::instance_directory(), ignored);
    }
};

// Exit status of the second instance: 0 ended with code 0 and made no window.
int RunAsSecondInstance(const std::string& scope)
{
    headless::set_instance_scope(scope);
    headless::reset();
    host::start();
    int code = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    host::stop();
    return code == 0 && hwndMain == nullptr ? 0 : 3;
}

// Runs the first instance's messages, which answers the second's window calls, until the
// second has ended (at most ten seconds).
bool WaitServingWindowCalls(pid_t child, int& status)
{
    for (int waited = 0; waited < 10000; waited += 5) {
        if (waitpid(child, &status, WNOHANG) == child)
            return true;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
    return false;
}

pid_t StartSecondInstance(const std::string& scope)
{
    std::string flag = "--second-instance";
    char* argv[] = {selfPath.data(), flag.data(), const_cast<char*>(scope.c_str()), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, selfPath.c_str(), nullptr, nullptr, argv, environ), 0);
    return child;
}

TEST(SecondInstance, restores_and_enables_the_first_window_and_ends_with_code_0)
{
    ScenarioDirectory directory;
    const std::string scope = "second-instance-" + std::to_string(getpid());
    SharedScope shared(scope);
    pid_t child = 0;
    int status = -1;
    int restoresBefore = 0;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            ShowWindow(hwndMain, SW_MINIMIZE);
            EnableWindow(hwndMain, FALSE);
            ASSERT_TRUE(IsIconic(hwndMain));
            restoresBefore = headless::window_restores();
            child = StartSecondInstance(scope);
        },
        [&] {
            ASSERT_TRUE(WaitServingWindowCalls(child, status));
            EXPECT_FALSE(IsIconic(hwndMain));
            EXPECT_GT(headless::window_restores(), restoresBefore);
            EXPECT_TRUE(IsWindowEnabled(hwndMain));
        },
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SecondInstance, a_start_before_the_first_has_its_window_ends_at_once_with_code_0)
{
    const std::string scope = "second-instance-early-" + std::to_string(getpid());
    SharedScope shared(scope);
    MapSharedSection();
    char mutexName[64];
    BuildMutexName(mutexName, sizeof mutexName);
    ASSERT_TRUE(singleInstanceGuard.Acquire(mutexName));
    int status = -1;
    pid_t child = StartSecondInstance(scope);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    selfPath = std::filesystem::canonical("/proc/self/exe").string();
    if (argc == 3 && std::string(argv[1]) == "--second-instance")
        return RunAsSecondInstance(argv[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
