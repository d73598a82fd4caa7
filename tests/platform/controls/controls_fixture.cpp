// The owner window, scripted input and pixel reading of the controls tests.
#include "controls_fixture.h"

#include <cstring>

#include "gdi/screen.h"
#include "headless.h"

namespace controls_test {
namespace {

// Gives the control tests an owner window that logs the messages it gets from its controls,
// together with scripted input and pixel reading. Injected input is dispatched by run_queue and
// reaches owner_proc, which records the message and then answers as owner_behaviour says; the
// tests read the log back through records. The log and the behaviour are single objects shared by
// the whole process, so SetUp has to restore both before each test.
std::vector<Recorded>& log() {
    static std::vector<Recorded> entries;
    return entries;
}

void record(UINT message, WPARAM wParam, LPARAM lParam) {
    // Paint and timer messages keep these empty fields, so only their number is recorded.
    Recorded r{message, 0, 0, 0, nullptr, RECT{}, false};
    if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        EXPECT_EQ(item->CtlType, UINT(ODT_BUTTON));
        // The structure belongs to the sender and is read only during the message, so its fields
        // are copied. The device context is reduced to whether there was one, which an expected
        // record can state.
        r = {message, item->CtlID, item->itemAction, item->itemState, item->hwndItem, item->rcItem, item->hDC != nullptr};
    } else if (message == WM_COMMAND) {
        // wParam packs two values: the control's id in the low word and the notification code in
        // the high word.
        r = {message, LOWORD(wParam), HIWORD(wParam), 0, reinterpret_cast<HWND>(lParam), RECT{}, false};
    } else if (message == WM_SETCURSOR) {
        r.control = reinterpret_cast<HWND>(wParam);
    }
    log().push_back(r);
}

LRESULT CALLBACK owner_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    OwnerBehaviour& behaviour = owner_behaviour();
    switch (message) {
        case WM_DRAWITEM:
        case WM_COMMAND:
            record(message, wParam, lParam);
            return TRUE;
        case WM_TIMER:
            record(message, wParam, lParam);
            return 0;
        case WM_SETCURSOR:
            record(message, wParam, lParam);
            if (behaviour.setcursor_takes_focus)
                SetFocus(hwnd);
            return behaviour.setcursor_result;
        case WM_PAINT: {
            record(message, wParam, lParam);
            PAINTSTRUCT ps;
            // BeginPaint validates the window. Without it WM_PAINT would be generated again and
            // again, and the loop in run_queue would not end.
            HDC hdc = BeginPaint(hwnd, &ps);
            RECT all{};
            GetClientRect(hwnd, &all);
            HBRUSH brush = CreateSolidBrush(behaviour.paint_colour);
            FillRect(hdc, &all, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            // With no brush set, the message goes to the default procedure like any unhandled one.
            if (!behaviour.ctlcolor_brush)
                break;
            if (behaviour.transparent_text) {
                // wParam is the control's own device context, so these settings apply to the text
                // it draws next.
                SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
                SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
            }
            return reinterpret_cast<LRESULT>(behaviour.ctlcolor_brush);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

constexpr const char* kOwnerClass = "ControlsTestOwner";

void register_owner_class() {
    // A window class lasts for the whole process and a second registration of the name would fail,
    // while SetUp runs for every test.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = owner_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kOwnerClass;
    registered = RegisterClassA(&wc) != 0;
    ASSERT_TRUE(registered);
}

HWND create_child(const char* class_name, DWORD style, int id, int x, int y, int cx, int cy, const char* text,
                  HWND parent) {
    // For a child window the menu parameter carries the control's id, which comes back in
    // WM_COMMAND and WM_DRAWITEM.
    return CreateWindowExA(0, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

}  // namespace

// Builds an expected record without the button's handle and rectangle; a test that compares whole
// records fills them in.
Recorded draw_item(UINT id, UINT action, UINT state) {
    return Recorded{WM_DRAWITEM, id, action, state, nullptr, RECT{}, true};
}

Recorded command(UINT id, UINT code) { return Recorded{WM_COMMAND, id, code, 0, nullptr, RECT{}, false}; }

OwnerBehaviour& owner_behaviour() {
    static OwnerBehaviour behaviour;
    return behaviour;
}

void OwnerWindow::SetUp() {
    headless::reset();
    host::start();
    // Restored before the window is created, because creating and showing it already sends
    // messages to owner_proc.
    owner_behaviour() = OwnerBehaviour{};
    register_owner_class();
    owner = CreateWindowExA(0, kOwnerClass, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    // With the focus on the owner, the first click on a button is a real change of focus.
    SetFocus(owner);
    run_queue();
    clear_records();
}

void OwnerWindow::TearDown() {
    DestroyWindow(owner);
    // Dispatches what the destruction left in the queue, so that it does not reach the next test.
    run_queue();
    owner_behaviour() = OwnerBehaviour{};
}

HWND OwnerWindow::create_button(DWORD type, int id, int x, int y, int cx, int cy, const char* text) {
    return create_child("button", type, id, x, y, cx, cy, text, owner);
}

HWND OwnerWindow::create_static(DWORD type, int id, int x, int y, int cx, int cy, const char* text) {
    return create_child("static", type, id, x, y, cx, cy, text, owner);
}

std::vector<Recorded> OwnerWindow::records(UINT message) const {
    std::vector<Recorded> chosen;
    // Message 0 selects everything. The result is a copy, so later messages or clear_records do
    // not change it.
    for (const Recorded& r : log())
        if (message == 0 || r.message == message)
            chosen.push_back(r);
    return chosen;
}

void OwnerWindow::clear_records() { log().clear(); }

// Injects without dispatching, unlike click, so the input waits for whichever message loop runs
// next.
void queue_click(int x, int y) { headless::click(x, y); }

void queue_key(int virtual_key) { headless::key(virtual_key); }

void move_mouse(int x, int y) {
    headless::move_mouse(x, y);
    run_queue();
}

void mouse_down(int x, int y) {
    headless::move_mouse(x, y);
    headless::press_button(x, y);
    run_queue();
}

void mouse_up(int x, int y) {
    headless::release_button(x, y);
    run_queue();
}

void click(int x, int y) {
    headless::click(x, y);
    run_queue();
}

void key_down(int virtual_key) {
    headless::key(virtual_key);
    run_queue();
}

// The queue polls the host at most once a millisecond, so a second round after a pause
// picks up input injected just before.
void run_queue() {
    for (int round = 0; round < 2; ++round) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A quit message is dropped, so the messages behind it are still dispatched.
            if (msg.message == WM_QUIT)
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(2);
    }
}

COLORREF screen_pixel(int x, int y) {
    // The stride counts 32-bit pixels, not bytes. A pixel holds red in bits 16 to 23 while
    // COLORREF holds it in the low byte, so 0xFF0000 becomes RGB(255, 0, 0). The coordinates are
    // not checked.
    uint32_t p = gdi::screen_pixels()[static_cast<size_t>(y) * gdi::screen_stride() + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

HGLOBAL template_in_block(const std::vector<std::byte>& bytes, size_t block_size) {
    // GPTR zero-fills the block, so bytes beyond a shorter template read as 0; a longer template
    // is cut off at block_size. The caller owns the returned block, which is null if the
    // allocation failed.
    HGLOBAL block = GlobalAlloc(GPTR, block_size);
    if (block) {
        std::memcpy(GlobalLock(block), bytes.data(), std::min(bytes.size(), block_size));
        GlobalUnlock(block);
    }
    return block;
}

}  // namespace controls_test
