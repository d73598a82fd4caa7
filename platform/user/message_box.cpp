// Message boxes: answered by the host when it can (the headless host answers from the
// test's script), otherwise a real modal box in the middle of the program's screen.
// The box is a top-level window of its own that takes the input; its picture is an
// overlay of the screen, so the program's painting beneath it never covers it.
// While it is open the owner is disabled and the loop dispatches every message, so
// the program still paints and gets its timers.
// Implements: MessageBoxA, MessageBeep (silent: the hosts have no system sounds).
#include <string>

#include "gdi/object.h"
#include "gdi/screen.h"
#include "host/host.h"
#include "user/message_box_face.h"

namespace user {
namespace {

constexpr char box_class[] = "MellowtintMessageBox";

struct OpenBox {
    MessageBoxFace face;
    RECT screen_rect{};
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
    const uint32_t* pixels = nullptr;
    int answer = 0;
    int held = -1;  // button under a press that has not been released
};

void repaint(OpenBox& box) {
    paint_message_box(box.dc, box.face);
    gdi::mark_screen_changed(box.screen_rect);
}

void finish(OpenBox& box, int answer) {
    if (!box.answer) box.answer = answer;
}

void press_face(OpenBox& box, int index) {
    if (box.face.pressed == index) return;
    box.face.pressed = index;
    repaint(box);
}

void key(OpenBox& box, WPARAM vk) {
    int count = int(box.face.buttons.size());
    switch (vk) {
        case VK_RETURN: finish(box, box.face.buttons[box.face.focus].id); break;
        case VK_SPACE: finish(box, box.face.buttons[box.face.focus].id); break;
        case VK_ESCAPE:
            if (box.face.escape_answer) finish(box, box.face.escape_answer);
            break;
        case VK_TAB:
        case VK_RIGHT:
            box.face.focus = (box.face.focus + 1) % count;
            repaint(box);
            break;
        case VK_LEFT:
            box.face.focus = (box.face.focus + count - 1) % count;
            repaint(box);
            break;
        default: break;
    }
}

LRESULT CALLBACK box_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<OpenBox*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!box) return DefWindowProcA(hwnd, message, wParam, lParam);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT: {  // the picture is the overlay; there is nothing to draw here
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            box->held = button_at(box->face, point);
            if (box->held >= 0) {
                SetCapture(hwnd);
                box->face.focus = box->held;
                press_face(*box, box->held);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (box->held >= 0) press_face(*box, button_at(box->face, point) == box->held ? box->held : -1);
            return 0;
        case WM_LBUTTONUP:
            if (box->held >= 0) {
                int released_on = button_at(box->face, point);
                ReleaseCapture();
                press_face(*box, -1);
                if (released_on == box->held) finish(*box, box->face.buttons[released_on].id);
                box->held = -1;
            }
            return 0;
        case WM_KEYDOWN: key(*box, wParam); return 0;
        case WM_CLOSE:
            if (box->face.escape_answer) finish(*box, box->face.escape_answer);
            return 0;
        default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void register_class() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = box_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = box_class;
    registered = RegisterClassA(&wc) != 0;
}

bool open(OpenBox& box) {
    const MessageBoxFace& f = box.face;
    int x = (host::screen_width - f.width) / 2, y = (host::screen_height - f.height) / 2;
    box.screen_rect = RECT{x, y, x + f.width, y + f.height};
    box.dc = CreateCompatibleDC(nullptr);
    box.bitmap = CreateCompatibleBitmap(box.dc, f.width, f.height);
    gdi::Bitmap* bitmap = gdi::find_bitmap(box.bitmap);
    if (!box.dc || !bitmap) return false;
    box.old_bitmap = SelectObject(box.dc, box.bitmap);
    box.pixels = bitmap->pixels.data();
    paint_message_box(box.dc, box.face);
    gdi::add_overlay(box.pixels, box.screen_rect);
    return true;
}

void close(OpenBox& box) {
    if (box.pixels) gdi::remove_overlay(box.pixels);
    if (box.dc) {
        SelectObject(box.dc, box.old_bitmap);
        DeleteDC(box.dc);
    }
    if (box.bitmap) DeleteObject(box.bitmap);
}

int run_modal(HWND owner, OpenBox& box) {
    register_class();
    if (!open(box)) {
        close(box);
        return 0;
    }
    HWND previous_focus = GetFocus();
    bool disable_owner = owner && IsWindowEnabled(owner);
    if (disable_owner) EnableWindow(owner, FALSE);
    const RECT& r = box.screen_rect;
    HWND window = CreateWindowExA(WS_EX_TOPMOST, box_class, box.face.caption.c_str(), WS_POPUP | WS_VISIBLE, r.left,
                                  r.top, r.right - r.left, r.bottom - r.top, owner, nullptr, GetModuleHandleA(nullptr),
                                  nullptr);
    if (window) {
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
        SetFocus(window);
        MSG msg;
        while (!box.answer) {
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got <= 0) {  // WM_QUIT ends the box and goes on to the program's own loop
                PostQuitMessage(int(msg.wParam));
                box.answer = box.face.escape_answer ? box.face.escape_answer : box.face.buttons[box.face.focus].id;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (disable_owner) EnableWindow(owner, TRUE);
    if (previous_focus && IsWindow(previous_focus)) SetFocus(previous_focus);
    else if (owner && IsWindow(owner)) SetFocus(owner);
    close(box);
    return box.answer;
}

}  // namespace
}  // namespace user

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    std::string text = lpText ? lpText : "", caption = lpCaption ? lpCaption : "Error";
    int answer = 0;
    if (host::answer_message_box(text, caption, uType, answer)) return answer;
    user::OpenBox box;
    box.face = user::layout_message_box(text, caption, uType);
    answer = user::run_modal(hWnd, box);
    host::record_message_box(text, caption, uType, answer);
    return answer;
}

BOOL WINAPI MessageBeep(UINT) { return TRUE; }
