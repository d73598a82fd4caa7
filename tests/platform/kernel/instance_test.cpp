// What running instances share: a named mutex exists while any process holds it open,
// and the shared section is the same memory in every process of the scope.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "child_process.h"
#include "kernel_roles.h"
#include "headless.h"
#include "kernel/instance_directory.h"
#include "win32.h"

namespace kernel_test {

// The two functions at the top are roles for child processes, and their return value becomes the
// exit status that child_process::run hands back. The tests hold a mutex or section in this
// process, run a role by name, and learn from that status what a second process sees. Mutex
// visibility also depends on the instance scope set at the time.
int create_mutex(const std::vector<std::string>& args) {
    HANDLE mutex = CreateMutexA(nullptr, TRUE, args.at(0).c_str());
    // An existing mutex still yields a valid handle, so only the last error tells the two cases
    // apart. It is saved before CloseHandle can change it.
    int code = GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0;
    if (!mutex) return 2;
    CloseHandle(mutex);
    return code;
}

int swap_shared_byte(const std::vector<std::string>& args) {
    auto* section = static_cast<unsigned char*>(GetSharedSection(args.at(0).c_str(), 4));
    if (!section) return 255;
    // The old byte is copied before the write, because it is the result; a value from 0 to 255
    // fits an exit status.
    unsigned char old = section[0];
    section[0] = (unsigned char)std::atoi(args.at(1).c_str());
    return old;
}

namespace {

constexpr const char* mutex_name = "VAZOZIZODEVIV1S-0e6c1f52-8d3b-4f0a-9c27-5b1d2e7a4c90";

TEST(NamedMutex, a_second_create_reports_that_the_name_exists_while_the_first_is_open) {
    SetLastError(0);
    HANDLE first = CreateMutexA(nullptr, TRUE, mutex_name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    // The mutex was created with initial ownership, so one release succeeds and the next finds no
    // owner.
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_FALSE(ReleaseMutex(first)) << "no longer owned";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_OWNER));

    HANDLE second = CreateMutexA(nullptr, TRUE, mutex_name);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    // The mutex is free at this point, so a failed release shows that asking for ownership had no
    // effect on an existing name.
    EXPECT_FALSE(ReleaseMutex(second)) << "opening an existing mutex does not take it";
    EXPECT_EQ(child_process::run({"create_mutex", mutex_name}), 1) << "another process sees it too";

    EXPECT_TRUE(CloseHandle(second));
    EXPECT_EQ(child_process::run({"create_mutex", mutex_name}), 1) << "the first handle still holds the name";
    EXPECT_TRUE(CloseHandle(first));
    EXPECT_EQ(child_process::run({"create_mutex", mutex_name}), 0) << "the name went with the last handle";
    EXPECT_EQ(child_process::run({"create_mutex", "another name"}), 0);
}

TEST(NamedMutex, a_name_held_by_another_scope_is_not_seen) {
    HANDLE mine = CreateMutexA(nullptr, TRUE, mutex_name);
    ASSERT_NE(mine, nullptr);
    headless::set_instance_scope("kernel-test-other-" + std::to_string(getpid()));
    EXPECT_EQ(child_process::run({"create_mutex", mutex_name}), 0);
    // The directory is looked up and removed while the other scope is still the current one, so
    // this comes before the scope is set again.
    std::filesystem::remove_all(kernel::instance_directory());
    headless::set_instance_scope("");
    CloseHandle(mine);
}

TEST(SharedSection, another_process_reads_and_writes_the_same_bytes) {
    auto* section = static_cast<unsigned char*>(GetSharedSection(".shr", 4));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section[0], 0) << "a section nobody used starts zeroed";
    section[0] = 42;
    // The exit status 42 proves the child read this process's write, and the 7 read next proves
    // the reverse direction.
    EXPECT_EQ(child_process::run({"swap_shared_byte", ".shr", "7"}), 42);
    EXPECT_EQ(section[0], 7);
    EXPECT_EQ(GetSharedSection(".shr", 4), section) << "one mapping per name";
    EXPECT_EQ(GetSharedSection(nullptr, 4), nullptr);
}

TEST(SharedSection, a_section_left_by_ended_processes_starts_zeroed_again) {
    // This process does not open the section itself, so nothing holds it between the two runs. Had
    // it outlived the first child, the second would return 9 instead of 0.
    EXPECT_EQ(child_process::run({"swap_shared_byte", "leftover", "9"}), 0);
    EXPECT_EQ(child_process::run({"swap_shared_byte", "leftover", "5"}), 0) << "the first writer has ended";
}

}  // namespace
}  // namespace kernel_test
