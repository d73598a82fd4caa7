// Test fixture for the controls and dialogs: a full-screen owner window that records what
// its children tell it (WM_DRAWITEM, WM_COMMAND, WM_SETCURSOR) and answers the colour
// requests with a brush the test chooses, scripted mouse and keyboard input through the
// headless host, and pixel reading from the screen.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "win32.h"

// Rectangles compare and print in test expectations.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
}

namespace controls_test {

struct Recorded {
    UINT message;
    UINT id;          // WM_DRAWITEM: CtlID; WM_COMMAND: LOWORD(wParam)
    UINT code;        // WM_DRAWITEM: itemAction; WM_COMMAND: HIWORD(wParam)
    UINT state;       // WM_DRAWITEM: itemState
    HWND control;     // WM_DRAWITEM: hwndItem; WM_COMMAND: lParam; WM_SETCURSOR: wParam
    RECT item_rect;   // WM_DRAWITEM: rcItem
    bool has_dc;      // WM_DRAWITEM: hDC not null
    bool operator==(const Recorded&) const = default;
};

Recorded draw_item(UINT id, UINT action, UINT state);
Recorded command(UINT id, UINT code);

class OwnerWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Children created on the owner, visible.
    HWND create_button(DWORD type, int id, int x, int y, int cx, int cy, const char* text = "");
    HWND create_static(DWORD type, int id, int x, int y, int cx, int cy, const char* text);

    // The owner's records of one message kind (all kinds with 0), in arrival order.
    std::vector<Recorded> records(UINT message = 0) const;
    void clear_records();

    HWND owner = nullptr;
};

// What the owner window does; tests change these before acting.
struct OwnerBehaviour {
    COLORREF paint_colour = RGB(255, 0, 0);  // what its WM_PAINT fills its client area with
    HBRUSH ctlcolor_brush = nullptr;        // answer to WM_CTLCOLORSTATIC (null: default)
    bool transparent_text = true;           // WM_CTLCOLORSTATIC sets TRANSPARENT, black text
    bool setcursor_takes_focus = false;     // WM_SETCURSOR: SetFocus(owner), like the program's main window
    bool setcursor_result = false;
};
OwnerBehaviour& owner_behaviour();

// Scripted input through the headless host, then the queue is run until it is empty.
void move_mouse(int x, int y);
void mouse_down(int x, int y);
void mouse_up(int x, int y);
void click(int x, int y);
void key_down(int virtual_key);
// Queues input without running the queue (for input meant for a modal loop).
void queue_key(int virtual_key);
void queue_click(int x, int y);

// Dispatches every queued message (paint and input included) until none is left.
void run_queue();

// The colour at a screen pixel.
COLORREF screen_pixel(int x, int y);

// A copy of a template in a zero-filled global memory block of the given size (at least
// the template's own), as the program passes it.
HGLOBAL template_in_block(const std::vector<std::byte>& bytes, size_t block_size);

}  // namespace controls_test
