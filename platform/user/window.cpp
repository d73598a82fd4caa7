// Implements: CreateWindowExA, DestroyWindow, IsWindow, GetParent, GetDlgCtrlID,
// GetWindowLongA/SetWindowLongA and their Ptr forms (styles, id, procedure, user data,
// extra bytes), SetWindowTextA, GetWindowTextA, and the window table behind handles.
// A handle value is 32 bits: a per-process prefix and a counter, so handles of two
// running instances differ and a destroyed window's handle stays stale for long.
// Windows have no frame: the window rectangle is the client rectangle.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "host/host.h"
#include "resources/icon.h"
#include "user/message_queue.h"
#include "user/paint.h"
#include "user/remote_window.h"
#include "user/window_manager.h"

namespace user {
namespace {

// Owns the windows and maps handles to them. Code here looks a Window up again after sending
// messages, since a window procedure may have destroyed it; the mutex guards the handle map, not
// the Window a lookup returns. CreateWindowExA enters the window in the table and its sibling list
// before sending WM_NCCREATE and WM_CREATE, so the handle already works in those handlers.
// DestroyWindow takes owned windows first and hides the window, then destroy_tree sends the
// messages and release_window removes each node.
struct WindowTable {
    std::mutex mutex;
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> top_levels;  // topmost first; used by the windows' thread only
    // The upper half lies between 1 and 0x7FFF, so a handle is never zero and stays positive as a
    // signed 32-bit value. Process 1234 gets 0x04D30000, and its first window 0x04D30001.
    uintptr_t prefix = (uintptr_t(getpid()) % 0x7FFF + 1) << 16;
    uintptr_t counter = 0;
};

WindowTable& table() {
    static WindowTable& instance = *new WindowTable;  // never destroyed: threads and static objects use it at exit
    return instance;
}

HWND new_handle(WindowTable& t) {
    for (;;) {
        // Runs from 1 to 0xFFFF and then starts at 1 again; values still in use are passed over.
        // The caller holds the mutex.
        t.counter = t.counter % 0xFFFF + 1;
        uintptr_t value = t.prefix | t.counter;
        if (!t.windows.count(value)) return reinterpret_cast<HWND>(value);
    }
}

HWND add_window(std::unique_ptr<Window> window) {
    WindowTable& t = table();
    std::lock_guard lock(t.mutex);
    HWND handle = new_handle(t);
    window->handle = handle;
    t.windows.emplace(reinterpret_cast<uintptr_t>(handle), std::move(window));
    return handle;
}

void remove_window(HWND hwnd) {
    std::unique_ptr<Window> removed;  // freed outside the lock
    WindowTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == t.windows.end()) return;
    removed = std::move(it->second);
    t.windows.erase(it);
}

// A default x also discards y, and a default width also discards height. Negative sizes become 0:
// x 10, y 20, width -5 and height 30 give left 10, top 20, right 10, bottom 50.
RECT initial_rect(int x, int y, int width, int height, bool child) {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : host::screen_width;
        height = child ? 0 : host::screen_height;
    }
    return RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// A window of the program's own (top-level, unowned) shows its class icon in the host's
// window list, as the platform's task bar does.
void show_class_icon(const WindowClass& window_class) {
    if (resources::Icon* icon = resources::find_icon(window_class.icon); icon && !icon->system)
        host::set_window_icon(icon->image);
}

// The window's own pieces go; the tree below it has already gone.
void release_window(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window) return;
    // These steps still need the window or its links, so leaving the table comes last. Children
    // are released before their parent, so siblings_of can still find the parent's list.
    kill_window_timers(*window->queue, hwnd);
    forget_update(*window);
    forget_window_messages(hwnd);
    std::erase(siblings_of(*window), hwnd);
    remove_window(hwnd);
}

// WM_DESTROY to the window, then its children go (each getting its WM_DESTROY after its
// parent's), then WM_NCDESTROY from the bottom up.
void destroy_tree(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window) return;
    // Makes a DestroyWindow call on this window from its WM_DESTROY handler return at once instead
    // of starting a second teardown.
    window->destroying = true;
    send_message(hwnd, WM_DESTROY, 0, 0);
    window = find_window(hwnd);
    if (!window) return;
    // A copy, because each child erases itself from the parent's list when released.
    std::vector<HWND> children = window->children;
    for (HWND child : children) destroy_tree(child);
    send_message(hwnd, WM_NCDESTROY, 0, 0);
    release_window(hwnd);
}

bool read_extra(const Window& window, int offset, void* value, size_t size) {
    // The whole value must fit: with 8 extra bytes, offset 4 takes a 4-byte value but not an
    // 8-byte one.
    if (offset < 0 || size_t(offset) + size > window.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    memcpy(value, window.extra.data() + offset, size);
    return true;
}

bool write_extra(Window& window, int offset, const void* value, size_t size) {
    if (offset < 0 || size_t(offset) + size > window.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    memcpy(window.extra.data() + offset, value, size);
    return true;
}

// Serves both the LONG and the pointer-sized forms; size matters only for the extra bytes, which
// the indexes not listed here address by offset. Failure gives 0 with the last error set, but 0
// may also be a stored value.
LONG_PTR get_long(HWND hwnd, int index, size_t size) {
    Window* window = window_or_error(hwnd);
    if (!window) return 0;
    switch (index) {
        case GWL_STYLE: return LONG(window->style);
        case GWL_EXSTYLE: return LONG(window->ex_style);
        case GWL_ID: return window->id;
        case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->procedure);
        case GWLP_USERDATA: return window->user_data;
        case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
        case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
        default: break;
    }
    if (size == sizeof(LONG)) {
        LONG value = 0;
        return read_extra(*window, index, &value, size) ? value : 0;
    }
    LONG_PTR value = 0;
    return read_extra(*window, index, &value, size) ? value : 0;
}

void set_style(Window& window, DWORD style) {
    bool was_visible = window.style & WS_VISIBLE;
    window.style = style;
    // Only a change of WS_VISIBLE counts. The new style is stored first, so that
    // visibility_changed finds the window as it now is.
    if (bool(style & WS_VISIBLE) != was_visible) visibility_changed(window);
}

LONG_PTR set_long(HWND hwnd, int index, LONG_PTR value, size_t size) {
    Window* window = window_or_error(hwnd);
    if (!window) return 0;
    // Read before the change, as the return value is the previous one. For a bad offset both this
    // and the write fail, giving 0.
    LONG_PTR old = get_long(hwnd, index, size);
    switch (index) {
        case GWL_STYLE: set_style(*window, DWORD(value)); return old;
        case GWL_EXSTYLE: window->ex_style = DWORD(value); return old;
        case GWL_ID: window->id = value; return old;
        case GWLP_WNDPROC: window->procedure = reinterpret_cast<WNDPROC>(value); return old;
        case GWLP_USERDATA: window->user_data = value; return old;
        case GWLP_HINSTANCE: window->instance = reinterpret_cast<HINSTANCE>(value); return old;
        default: break;
    }
    if (size == sizeof(LONG)) {
        LONG narrow = LONG(value);
        return write_extra(*window, index, &narrow, size) ? old : 0;
    }
    return write_extra(*window, index, &value, size) ? old : 0;
}

}  // namespace

Window* find_window(HWND hwnd) {
    if (!hwnd) return nullptr;
    WindowTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == t.windows.end() || !it->second) return nullptr;
    return it->second.get();
}

Window* window_or_error(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

const std::vector<HWND>& top_level_windows() { return table().top_levels; }

// Gives the live list that holds this window, to be changed in place: the parent's children, or
// the top-level list when there is no parent or it is gone.
std::vector<HWND>& siblings_of(Window& window) {
    if (window.parent) {
        if (Window* parent = find_window(window.parent)) return parent->children;
    }
    return table().top_levels;
}

// Walks up from hwnd itself, so a window counts as its own descendant. Owner links are not
// followed.
bool is_descendant(HWND ancestor, HWND hwnd) {
    for (Window* w = find_window(hwnd); w; w = find_window(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

HWND top_level_of(HWND hwnd) {
    Window* w = find_window(hwnd);
    while (w && w->parent) w = find_window(w->parent);
    return w ? w->handle : nullptr;
}

}  // namespace user

using namespace user;

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam) {
    auto window_class = find_class(lpClassName, hInstance);
    if (!window_class) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (hWndParent == GetDesktopWindow()) hWndParent = nullptr;
    bool child = dwStyle & WS_CHILD;
    if ((child && !hWndParent) || (hWndParent && !find_window(hWndParent))) {
        SetLastError(child && !hWndParent ? ERROR_TLW_WITH_WSCHILD : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto window = std::make_unique<Window>();
    window->window_class = window_class;
    window->procedure = window_class->procedure;
    window->style = dwStyle & ~DWORD(WS_VISIBLE);  // shown after WM_CREATE
    window->ex_style = dwExStyle;
    window->text = lpWindowName && !IS_INTRESOURCE(lpWindowName) ? lpWindowName : "";
    window->parent = child ? hWndParent : nullptr;
    // Owners are top-level: when the given window is a child, the top-level window above it
    // becomes the owner.
    window->owner = child ? nullptr : top_level_of(hWndParent);
    window->id = child ? reinterpret_cast<LONG_PTR>(hMenu) : 0;
    window->instance = hInstance;
    window->rect = initial_rect(X, Y, nWidth, nHeight, child);
    window->extra.assign(size_t(window_class->window_extra), 0);
    window->queue = current_queue_shared();
    present_in_waits();
    // The table takes ownership on the next line, but the move leaves the object where it is, so
    // this pointer stays valid until the window is destroyed.
    Window* created = window.get();
    HWND hwnd = add_window(std::move(window));
    auto& siblings = siblings_of(*created);
    // The front of the list is the top of the stacking order, so a new window starts above its
    // siblings.
    siblings.insert(siblings.begin(), hwnd);

    // Passes on the caller's style, WS_VISIBLE included, although the window itself does not have
    // that bit yet.
    CREATESTRUCTA create{lpParam, hInstance, hMenu, hWndParent, int(created->rect.bottom - created->rect.top),
                         int(created->rect.right - created->rect.left), int(created->rect.top),
                         int(created->rect.left), LONG(dwStyle), lpWindowName, lpClassName, dwExStyle};
    if (!send_message(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        destroy_tree(hwnd);
        return nullptr;
    }
    // Either handler may have destroyed the window, so it is looked up before and after WM_CREATE.
    if (find_window(hwnd) && send_message(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!find_window(hwnd)) return nullptr;
    if (!child && !hWndParent) show_class_icon(*window_class);
    if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    if (!child) start_remote_window_service();
    return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    Window* window = window_or_error(hWnd);
    if (!window) return FALSE;
    if (window->destroying) return TRUE;
    // Owned windows (dialogs, message boxes) go first, as on the platform.
    std::vector<HWND> owned;
    // Collected first, because destroying a window changes the list being walked.
    for (HWND top : top_level_windows())
        if (Window* w = find_window(top); w && w->owner == hWnd) owned.push_back(top);
    for (HWND hwnd : owned) DestroyWindow(hwnd);
    // Destroying the owned windows ran their procedures, which may have destroyed this one too.
    window = find_window(hWnd);
    if (!window) return TRUE;
    // Hidden while it still exists, so that what it covered can be painted again from its
    // rectangle.
    if (window->style & WS_VISIBLE) {
        window->style &= ~DWORD(WS_VISIBLE);
        visibility_changed(*window);
    }
    release_focus_from(hWnd);
    destroy_tree(hWnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return find_window(hWnd) != nullptr || hWnd == GetDesktopWindow(); }

HWND WINAPI GetParent(HWND hWnd) {
    Window* window = window_or_error(hWnd);
    if (!window) return nullptr;
    return window->parent ? window->parent : window->owner;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
    Window* window = window_or_error(hWnd);
    return window && window->parent ? int(window->id) : 0;
}

LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex) { return LONG(get_long(hWnd, nIndex, sizeof(LONG))); }

LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong) {
    return LONG(set_long(hWnd, nIndex, dwNewLong, sizeof(LONG)));
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) { return get_long(hWnd, nIndex, sizeof(LONG_PTR)); }

LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    return set_long(hWnd, nIndex, dwNewLong, sizeof(LONG_PTR));
}

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    if (!window_or_error(hWnd)) return FALSE;
    // Sent as a message so that the window procedure can react to the new text; a null string
    // becomes an empty one.
    return BOOL(send_message(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")));
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0) return 0;
    // Emptied first, so the caller has a valid string even when the handle is bad or the procedure
    // writes nothing.
    lpString[0] = 0;
    if (!window_or_error(hWnd)) return 0;
    return int(send_message(hWnd, WM_GETTEXT, WPARAM(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}
