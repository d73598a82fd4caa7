// A second process reaches the first one's window: the handle read from the shared
// section works for ShowWindow, IsIconic, SetForegroundWindow and EnableWindow, and is
// carried out by the first process's message loop.
#include <cstring>

#include "child_process.h"
#include "user_roles.h"
#include "window_fixture.h"

namespace user_test {

namespace {

// The handle travels as 32 bits and is widened back to pointer size here. If the section cannot be
// had, value stays 0 and the caller gets a null handle.
HWND shared_window() {
    uint32_t value = 0;
    if (void* section = GetSharedSection(".shr", sizeof value)) memcpy(&value, section, sizeof value);
    return reinterpret_cast<HWND>(uintptr_t(value));
}

}  // namespace

int bring_forward(const std::vector<std::string>&) {
    HWND other = shared_window();
    // 100 lies above 15, the sum of all four bits, so an exit without a handle cannot be taken for
    // a set of results.
    if (!other) return 100;
    int result = 0;
    if (IsIconic(other)) {
        result |= 1;
        if (ShowWindow(other, SW_RESTORE)) result |= 2;
    }
    if (SetForegroundWindow(other)) result |= 4;
    if (EnableWindow(other, TRUE)) result |= 8;
    return result;
}

int poke_missing(const std::vector<std::string>&) {
    HWND missing = reinterpret_cast<HWND>(uintptr_t(0x7FFF0042));
    // The chain stops at the first call that succeeds, so 0 comes out only after all four were
    // made and failed.
    bool any = IsIconic(missing) || ShowWindow(missing, SW_RESTORE) || SetForegroundWindow(missing) ||
               EnableWindow(missing, TRUE);
    return any ? 1 : 0;
}

namespace {

class RemoteWindow : public WindowTest {};

TEST_F(RemoteWindow, a_second_process_restores_raises_and_enables_the_first_ones_window) {
    HWND main = create(WS_VISIBLE, 0, 0, 800, 600);
    // Created after main, so main is not simply the last window shown when the test checks that it
    // became the active one.
    HWND other = create(WS_VISIBLE, 10, 10, 100, 100);
    ShowWindow(main, SW_MINIMIZE);
    // Disabled beforehand because EnableWindow reports the previous state: without this the
    // child's bit 8 would stay clear.
    EnableWindow(main, FALSE);
    uint32_t value = uint32_t(reinterpret_cast<uintptr_t>(main));
    void* section = GetSharedSection(".shr", sizeof value);
    ASSERT_NE(section, nullptr);
    memcpy(section, &value, sizeof value);
    int restores = headless::window_restores();

    // Messages are pumped while the child runs, since its calls are carried out by this thread's
    // loop. All four bits make 15.
    EXPECT_EQ(child_process::run_pumping_messages({"bring_forward"}), 1 | 2 | 4 | 8);
    EXPECT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_GT(headless::window_restores(), restores) << "the host window came back too";
    (void)other;
}

TEST_F(RemoteWindow, calls_on_a_window_nobody_has_fail) {
    create(WS_VISIBLE, 0, 0, 800, 600);
    EXPECT_EQ(child_process::run_pumping_messages({"poke_missing"}), 0);
}

}  // namespace
}  // namespace user_test
