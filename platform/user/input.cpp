// Implements: the input messages made from host events (WM_MOUSEMOVE, WM_[LRM]BUTTON*,
// WM_KEYDOWN, WM_KEYUP, WM_CHAR), WM_SETCURSOR to the window under the pointer,
// WM_ACTIVATEAPP from host focus changes, WM_CLOSE from the host's close request (held
// while the window is disabled, posted when it is enabled again),
// GetKeyState and GetAsyncKeyState. When input is retrieved, mouse input goes to the
// capture window or else to the topmost window under the pointer, keys and characters
// to the focus window; input for a disabled window (or one inside a disabled window) is
// dropped. No double clicks.
#include <array>

#include "host/host.h"
#include "kernel/clock.h"
#include "user/message_queue.h"
#include "user/remote_window.h"
#include "user/window_manager.h"

namespace user {
namespace {

struct InputState {
    std::array<bool, 256> keys{};
    bool buttons[3] = {};
    POINT pointer{};
};

InputState& input() {
    static InputState instance;
    return instance;
}

WPARAM mouse_key_state() {
    const InputState& in = input();
    WPARAM state = 0;
    if (in.buttons[0]) state |= MK_LBUTTON;
    if (in.buttons[1]) state |= MK_RBUTTON;
    if (in.buttons[2]) state |= MK_MBUTTON;
    if (in.keys[VK_SHIFT]) state |= MK_SHIFT;
    if (in.keys[VK_CONTROL]) state |= MK_CONTROL;
    return state;
}

UINT button_message(host::MouseButton button, bool down) {
    switch (button) {
        case host::MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        case host::MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

int button_virtual_key(host::MouseButton button) {
    constexpr int left = 0x01, right = 0x02, middle = 0x04;  // VK_LBUTTON, VK_RBUTTON, VK_MBUTTON
    return button == host::MouseButton::Right ? right : button == host::MouseButton::Middle ? middle : left;
}

// The window of this thread that may receive input, or null when it is gone, belongs
// to another thread or is disabled.
Window* input_target(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window || window->queue.get() != &current_queue() || !is_effectively_enabled(*window)) return nullptr;
    return window;
}

bool is_mouse(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

// The message an input event makes now; false when no window may have it.
bool resolve(const InputEvent& event, MSG& out) {
    HWND hwnd = is_mouse(event.message) ? (GetCapture() ? GetCapture() : window_at(event.point)) : GetFocus();
    Window* window = input_target(hwnd);
    if (!window) return false;
    LPARAM lParam = event.lParam;
    if (is_mouse(event.message)) {
        POINT origin = client_origin_on_screen(*window);
        lParam = MAKELPARAM(WORD(event.point.x - origin.x), WORD(event.point.y - origin.y));
    }
    out = MSG{hwnd, event.message, event.wParam, lParam, event.time, event.point};
    return true;
}

void queue_mouse(UINT message, POINT point) {
    queue_input(InputEvent{message, point, mouse_key_state(), 0, kernel::tick_count()});
}

void queue_key(UINT message, int virtual_key, unsigned character, bool repeat) {
    // lParam: repeat count 1, the typed character in the scan-code field (see
    // TranslateMessage), bit 30 the previous key state, bit 31 set for a release.
    LPARAM lParam = 1 | LPARAM(character & 0xFF) << 16;
    if (message == WM_KEYUP) lParam |= LPARAM(3) << 30;
    if (repeat) lParam |= LPARAM(1) << 30;
    queue_input(InputEvent{message, input().pointer, WPARAM(virtual_key), lParam, kernel::tick_count()});
}

// A close request for a disabled window (during a long operation, say) is held, as the
// window frame does not close a disabled window, and posted once the window is enabled.
HWND& held_close() {
    static HWND hwnd = nullptr;
    return hwnd;
}

void close_request() {
    HWND hwnd = active_window();
    if (!hwnd && !top_level_windows().empty()) hwnd = top_level_windows().front();
    if (!hwnd) return;
    HWND top = top_level_of(hwnd);
    Window* window = find_window(top);
    if (window && !is_effectively_enabled(*window)) {
        held_close() = top;
        return;
    }
    PostMessageA(top, WM_CLOSE, 0, 0);
}

void handle(const host::Event& event) {
    InputState& in = input();
    switch (event.kind) {
        case host::EventKind::MouseMove:
            in.pointer = {event.x, event.y};
            queue_mouse(WM_MOUSEMOVE, in.pointer);
            break;
        case host::EventKind::ButtonDown:
        case host::EventKind::ButtonUp: {
            bool down = event.kind == host::EventKind::ButtonDown;
            in.pointer = {event.x, event.y};
            in.buttons[int(event.button)] = down;
            in.keys[button_virtual_key(event.button)] = down;
            queue_mouse(button_message(event.button, down), in.pointer);
            break;
        }
        case host::EventKind::KeyDown:
            in.keys[event.virtual_key & 0xFF] = true;
            queue_key(WM_KEYDOWN, event.virtual_key, event.character, event.repeat);
            break;
        case host::EventKind::KeyUp:
            in.keys[event.virtual_key & 0xFF] = false;
            queue_key(WM_KEYUP, event.virtual_key, 0, false);
            break;
        case host::EventKind::Char:
            queue_input(InputEvent{WM_CHAR, in.pointer, WPARAM(event.character & 0xFF), 1, kernel::tick_count()});
            break;
        case host::EventKind::FocusGained: set_application_active(true); break;
        case host::EventKind::FocusLost:
            in.keys.fill(false);
            set_application_active(false);
            break;
        case host::EventKind::Close: close_request(); break;
        case host::EventKind::Quit: PostQuitMessage(0); break;
        case host::EventKind::Minimized: set_minimized(true); break;
        case host::EventKind::Restored: set_minimized(false); break;
    }
}

}  // namespace

void window_enabled(HWND hwnd) {
    if (held_close() != hwnd) return;
    held_close() = nullptr;
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

void poll_host() {
    host::Event event;
    while (host::poll_event(event)) handle(event);
    serve_remote_requests();
}

bool take_input(ThreadQueue& queue, HWND filter, UINT first, UINT last, bool remove, MSG& out) {
    for (auto it = queue.input.begin(); it != queue.input.end();) {
        MSG msg;
        if (!resolve(*it, msg)) {
            it = queue.input.erase(it);
            continue;
        }
        if (!matches_filter(msg, filter, first, last)) {
            ++it;
            continue;
        }
        if (!remove) {
            out = msg;
            return true;
        }
        InputEvent event = *it;
        queue.input.erase(it);
        if (is_mouse(event.message) && !GetCapture()) {
            send_message(msg.hwnd, WM_SETCURSOR, WPARAM(msg.hwnd), MAKELPARAM(HTCLIENT, event.message));
            if (!resolve(event, msg)) return take_input(queue, filter, first, last, remove, out);
        }
        out = msg;
        return true;
    }
    return false;
}

}  // namespace user

SHORT WINAPI GetKeyState(int nVirtKey) {
    return user::input().keys[nVirtKey & 0xFF] ? SHORT(0x8000) : 0;
}

SHORT WINAPI GetAsyncKeyState(int vKey) { return GetKeyState(vKey); }
