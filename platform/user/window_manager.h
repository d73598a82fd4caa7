// The window manager's internal interface: window classes, the window table, the
// window tree and z-order, and message sending. The controls, the dialog manager and
// the rest of user/ build on it; the program sees only the Win32 calls.
// Windows belong to the thread that created them and are used on that thread only
// (PostMessageA and SendMessageA are the calls other threads may make).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win32.h"

namespace user {

struct ThreadQueue;

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int class_extra = 0, window_extra = 0;
    HINSTANCE instance = nullptr;  // null for the system classes
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> window_class;
    WNDPROC procedure = nullptr;
    DWORD style = 0, ex_style = 0;
    std::string text;
    HWND parent = nullptr;  // child windows only
    HWND owner = nullptr;   // top-level windows only
    LONG_PTR id = 0;        // a child's control id
    HINSTANCE instance = nullptr;
    RECT rect{};                 // in the parent's client coordinates (screen for top-level)
    std::vector<HWND> children;  // z-order, topmost first
    std::vector<unsigned char> extra;
    LONG_PTR user_data = 0;
    RECT update{};  // bounding box of the invalid region, client coordinates; empty: valid
    bool erase_pending = false;
    bool minimized = false;
    bool destroying = false;
    std::shared_ptr<ThreadQueue> queue;  // of the creating thread
};

// ---- classes ----------------------------------------------------------------
// A class by name (case-insensitive) or atom: the instance's own first, then the system's.
std::shared_ptr<const WindowClass> find_class(LPCSTR name, HINSTANCE instance);

// ---- the window table ----------------------------------------------------------
// The window of a handle, or null for a null, stale or destroyed handle. The pointer is
// good until the window is destroyed: look it up again after calling a window procedure.
Window* find_window(HWND hwnd);
// Same, and sets ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* window_or_error(HWND hwnd);
// The top-level windows, topmost first.
const std::vector<HWND>& top_level_windows();
// The sibling list the window sits in (its parent's children or the top-level list).
std::vector<HWND>& siblings_of(Window& window);
bool is_descendant(HWND ancestor, HWND hwnd);  // true also when hwnd == ancestor
HWND top_level_of(HWND hwnd);

// ---- state used across the files of user/ ---------------------------------
bool is_effectively_visible(const Window& window);  // it and every ancestor visible
bool is_effectively_enabled(const Window& window);  // it and every ancestor enabled
// The window a mouse event at this screen point goes to, ignoring capture: the
// topmost visible child at that point, down the tree. Null when none.
HWND window_at(POINT screen_point);
POINT client_origin_on_screen(const Window& window);
// The window's client area (no frames in this layer): from (0, 0), and on the screen.
RECT client_rect(const Window& window);
RECT screen_rect(const Window& window);
void raise_to_top(Window& window);

// ---- messages -----------------------------------------------------------------
// Calls the window procedure directly (re-entrant). Another thread's window gets the
// message through its queue and this call waits for the answer. 0 for a stale handle.
LRESULT send_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- focus and activation (focus.cpp) --------------------------------------------
// Called when a window is hidden, disabled or destroyed: focus, capture and activation
// leave it and its descendants.
void release_focus_from(HWND hwnd);
void activate(HWND hwnd);  // makes a top-level window the active one and gives it the focus
void set_application_active(bool active);  // the host window gained or lost the input focus
void set_minimized(bool minimized);         // the host window went to or left the task bar
HWND active_window();
bool application_active();

}  // namespace user
