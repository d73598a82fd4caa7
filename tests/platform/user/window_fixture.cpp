// The recording window class and the fixture behind window manager tests.
#include "window_fixture.h"

#include <map>

namespace user_test {
namespace {

constexpr const char* class_name = "RecordingWindow";
constexpr const char* wait_class_name = "RecordingWaitCursor";

// The window procedure is a plain function without access to the fixture object, so the log, the
// handlers and the window list are statics shared by all tests in the process; SetUp and TearDown
// have to empty them.
std::vector<Seen>& log() {
    static std::vector<Seen> messages;
    return messages;
}

std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>>& handlers() {
    static std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> table;
    return table;
}

// Windows without a parent and owned ones, in order of creation. Children are left out because
// they are destroyed with their parent.
std::vector<HWND>& created() {
    static std::vector<HWND> windows;
    return windows;
}

// The message is logged before its handler runs, so messages that a handler causes appear after
// the one it is handling. An empty entry in the table counts as no handler and falls through to
// the default processing.
LRESULT CALLBACK record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    log().push_back({hwnd, message, wParam, lParam});
    auto it = handlers().find(message);
    if (it != handlers().end() && it->second) return it->second(hwnd, wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Registering a class name twice fails, so this happens once per process and the classes stay for
// later tests.
void register_once() {
    static bool done = false;
    if (done) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = record;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = class_name;
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.lpszClassName = wait_class_name;
    wc.hCursor = LoadCursorA(nullptr, IDC_WAIT);
    ASSERT_NE(RegisterClassA(&wc), 0);
    done = true;
}

}  // namespace

// Handlers go before the queue is run, so leftover messages get default processing. The log is
// cleared last because running the queue can itself record messages.
void WindowTest::SetUp() {
    headless::reset();
    host::start();
    register_once();
    handlers().clear();
    run_queue();
    forget_seen();
}

void WindowTest::TearDown() {
    // Done before any window is destroyed: a handler may refer to locals of the test body, which
    // has already returned.
    handlers().clear();
    for (HWND hwnd : created())
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    created().clear();
    run_queue();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

HWND WindowTest::create(DWORD style, int x, int y, int width, int height, HWND parent, int id, bool wait_cursor) {
    if (parent) style |= WS_CHILD;
    else style |= WS_POPUP;
    HWND hwnd = CreateWindowExA(0, wait_cursor ? wait_class_name : class_name, "test", style, x, y, width, height, parent,
                                reinterpret_cast<HMENU>(intptr_t(id)), GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(hwnd, nullptr);
    // Only parentless windows are noted; see created().
    if (!parent) created().push_back(hwnd);
    return hwnd;
}

HWND WindowTest::create_owned(HWND owner) {
    HWND hwnd = CreateWindowExA(0, class_name, "owned", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, owner, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    EXPECT_NE(hwnd, nullptr);
    created().push_back(hwnd);
    return hwnd;
}

void WindowTest::run_queue() {
    Sleep(2);  // the queue reads host events at most once a millisecond
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is taken off and skipped rather than ending the loop, so messages behind it are
        // still dispatched.
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::vector<Seen> WindowTest::seen(std::vector<UINT> kinds) const {
    std::vector<Seen> result;
    for (const Seen& s : log())
        if (kinds.empty() || std::find(kinds.begin(), kinds.end(), s.message) != kinds.end()) result.push_back(s);
    return result;
}

std::vector<UINT> WindowTest::seen_kinds(std::vector<UINT> kinds) const {
    std::vector<UINT> result;
    for (const Seen& s : seen(kinds)) result.push_back(s.message);
    return result;
}

void WindowTest::forget_seen() { log().clear(); }

// Looking up a message without a handler inserts an empty one, which record() ignores. The
// reference holds until SetUp or TearDown clears the table.
std::function<LRESULT(HWND, WPARAM, LPARAM)>& WindowTest::handler(UINT message) { return handlers()[message]; }

}  // namespace user_test
