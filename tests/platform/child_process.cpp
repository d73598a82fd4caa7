// Child processes for tests (see child_process.h).
#include "child_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "headless.h"
#include "win32.h"

// Starts the running executable again as a child and turns its end into an exit code. spawn puts
// the --child mark and the instance scope before the role's name, and main reads them back as
// argv[1] to argv[3], so the two must change together.
extern char** environ;

namespace child_process {

namespace {

pid_t spawn(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"/proc/self/exe", "--child", host::instance_scope()};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer into the strings of all, which must stay unchanged until posix_spawn
    // returns; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int exit_code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

int run(const std::vector<std::string>& args) {
    pid_t pid = spawn(args);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return exit_code(status);
}

int run_pumping_messages(const std::vector<std::string>& args) {
    pid_t pid = spawn(args);
    if (pid < 0) return -1;
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, which leaves room to dispatch
    // messages between polls.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(1);
    }
    return exit_code(status);
}

int main(int argc, char** argv, const std::map<std::string, Role>& roles) {
    if (argc >= 4 && std::string(argv[1]) == "--child") {
        headless::set_instance_scope(argv[2]);
        host::start();
        auto role = roles.find(argv[3]);
        if (role == roles.end()) return 127;
        return role->second(std::vector<std::string>(argv + 4, argv + argc));
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace child_process
