// A fixture for window manager tests: a fresh headless host, one window class whose
// procedure records every message, and helpers to run the queue.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "headless.h"
#include "win32.h"

namespace user_test {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the recording class; WS_POPUP top-level unless `parent` is given. The
    // class with `wait_cursor` has the hourglass as its class cursor, the other none.
    HWND create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, int id = 0,
                bool wait_cursor = false);
    // A visible popup owned by `owner` (a dialog's place in the window tree), 200 x 100 at (100, 100).
    HWND create_owned(HWND owner);
    // Retrieves and dispatches everything the queue has now (PeekMessageA, PM_REMOVE),
    // host events injected before the call included.
    void run_queue();
    // The messages the recording procedure saw, in order, limited to `kinds` when given.
    std::vector<Seen> seen(std::vector<UINT> kinds = {}) const;
    std::vector<UINT> seen_kinds(std::vector<UINT> kinds = {}) const;
    void forget_seen();

    // Handlers a test installs for one message; they replace the default processing.
    static std::function<LRESULT(HWND, WPARAM, LPARAM)>& handler(UINT message);
};

}  // namespace user_test
