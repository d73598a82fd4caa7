// Modal dialogs from in-memory templates. Implements: DialogBoxIndirectParamA, EndDialog,
// GetDialogBaseUnits (a fixed 8 x 16) and MapDialogRect. The dialog and its controls are
// created from the template, WM_INITDIALOG carries the caller's value, the owner is
// disabled while the dialog's own message loop runs and enabled again however it ends;
// Escape sends IDCANCEL, Enter the focused push button (owner-drawn buttons are none)
// or else the default button, IDOK when there is none. A template is read no further
// than the end of the global memory block holding it; one that does not fit, names a
// class that does not exist or asks for a menu fails with -1.
// NOTE: no Tab or arrow-key navigation between controls, no menus in dialogs, and the
// base units stay 8 x 16 even with a DS_SETFONT font. A template outside any global
// memory block is read up to 64 KB.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "user/controls.h"
#include "user/dialog_state.h"
#include "user/dialog_template.h"
#include "user/window_manager.h"

namespace user {
namespace {

constexpr int kBaseUnitX = 8;
constexpr int kBaseUnitY = 16;
// A template outside any global memory block has no known size; it is read at most this far.
constexpr size_t kUnknownBlockLimit = 0x10000;
// WM_GETDLGCODE bits of the subset.
constexpr LRESULT kWantMessage = 0x0004;
constexpr LRESULT kUndefPushButton = 0x0020;

std::unordered_map<HWND, ModalDialog*>& modal_dialogs() {
    static std::unordered_map<HWND, ModalDialog*> dialogs;
    return dialogs;
}

// Rounds to nearest like MulDiv.
int scale(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

RECT to_pixels(short x, short y, short cx, short cy) {
    RECT rect{x, y, x + cx, y + cy};
    MapDialogRect(nullptr, &rect);
    return rect;
}

// The bytes the template may occupy: up to the end of the global memory block holding it.
std::span<const std::byte> template_block(LPCDLGTEMPLATEA dialog_template) {
    const auto* start = reinterpret_cast<const std::byte*>(dialog_template);
    if (HGLOBAL block = GlobalHandle(dialog_template)) {
        const auto* base = static_cast<const std::byte*>(GlobalLock(block));
        size_t size = GlobalSize(block);
        GlobalUnlock(block);
        if (base && start >= base && start < base + size)
            return {start, static_cast<size_t>(base + size - start)};
    }
    return {start, kUnknownBlockLimit};
}

// The class an item names, or nothing when it is not a class that can be created.
std::optional<std::string> item_class(const TemplateName& name, HINSTANCE instance) {
    const char* predefined = name.is_ordinal ? predefined_class_name(name.ordinal) : nullptr;
    std::string class_name = name.is_ordinal ? (predefined ? predefined : "") : name.text;
    if (class_name.empty() || !find_class(class_name.c_str(), instance))
        return std::nullopt;
    return class_name;
}

// An item text given as an ordinal becomes "#number", the way resources are named.
std::string item_text(const TemplateName& title) {
    return title.is_ordinal ? "#" + std::to_string(title.ordinal) : title.text;
}

struct ResolvedTemplate {
    DialogTemplate dialog;
    std::string dialog_class;
    std::vector<std::string> item_classes;
};

// Everything that can make creation fail is checked here, before anything is created.
std::optional<ResolvedTemplate> resolve(LPCDLGTEMPLATEA dialog_template, HINSTANCE instance) {
    std::optional<DialogTemplate> parsed = parse_dialog_template(template_block(dialog_template));
    if (!parsed || !parsed->menu.empty() || (parsed->style & WS_CHILD))
        return std::nullopt;
    ResolvedTemplate resolved{std::move(*parsed), kDialogClassName, {}};
    if (!resolved.dialog.class_name.empty()) {
        std::optional<std::string> custom = item_class(resolved.dialog.class_name, instance);
        if (!custom || resolved.dialog.class_name.is_ordinal)
            return std::nullopt;
        resolved.dialog_class = *custom;
    }
    for (const DialogItemTemplate& item : resolved.dialog.items) {
        std::optional<std::string> name = item_class(item.class_name, instance);
        if (!name)
            return std::nullopt;
        resolved.item_classes.push_back(*name);
    }
    return resolved;
}

// Where the dialog goes on the screen: relative to the owner's client area unless
// DS_ABSALIGN, centred on the screen with DS_CENTER.
RECT dialog_screen_rect(const DialogTemplate& dialog, HWND owner) {
    RECT rect = to_pixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    POINT origin{0, 0};
    if (dialog.style & DS_CENTER) {
        RECT screen{};
        GetWindowRect(GetDesktopWindow(), &screen);
        origin = {(screen.right - screen.left - (rect.right - rect.left)) / 2 - rect.left,
                  (screen.bottom - screen.top - (rect.bottom - rect.top)) / 2 - rect.top};
    } else if (owner && !(dialog.style & DS_ABSALIGN)) {
        ClientToScreen(owner, &origin);
    }
    OffsetRect(&rect, origin.x, origin.y);
    return rect;
}

HFONT create_dialog_font(const DialogTemplate& dialog) {
    if (!dialog.has_font)
        return nullptr;
    return CreateFontA(-scale(dialog.point_size, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                       dialog.face_name.c_str());
}

// Creates the hidden dialog with its controls; null (and nothing left) when a control
// cannot be created.
HWND create_dialog(HINSTANCE instance, const ResolvedTemplate& resolved, HWND owner, DLGPROC procedure,
                   HFONT font, std::vector<HWND>& controls) {
    const DialogTemplate& dialog = resolved.dialog;
    RECT rect = dialog_screen_rect(dialog, owner);
    HWND hwnd = CreateWindowExA(dialog.ex_style, resolved.dialog_class.c_str(), dialog.title.c_str(),
                                dialog.style & ~WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, owner, nullptr, instance, nullptr);
    if (!hwnd)
        return nullptr;
    SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (font)
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItemTemplate& item = dialog.items[i];
        RECT place = to_pixels(item.x, item.y, item.cx, item.cy);
        const void* data = item.creation_data.empty() ? nullptr : item.creation_data.data();
        HWND control = CreateWindowExA(item.ex_style, resolved.item_classes[i].c_str(), item_text(item.title).c_str(),
                                       item.style | WS_CHILD, place.left, place.top, place.right - place.left,
                                       place.bottom - place.top, hwnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
                                       const_cast<void*>(data));
        if (!control) {
            // The procedure never saw WM_INITDIALOG, so it is not shown the destruction.
            SetWindowLongPtrA(hwnd, DWLP_DLGPROC, 0);
            DestroyWindow(hwnd);
            return nullptr;
        }
        if (font)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        controls.push_back(control);
    }
    return hwnd;
}

bool can_take_focus(HWND control) {
    LONG style = GetWindowLongA(control, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The control WM_INITDIALOG names for the focus: the first one with WS_TABSTOP, else the
// first that is not a static text or icon.
HWND default_focus(const std::vector<HWND>& controls) {
    for (HWND control : controls)
        if (can_take_focus(control) && (GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP))
            return control;
    for (HWND control : controls)
        if (can_take_focus(control) && SendMessageA(control, WM_GETDLGCODE, 0, 0) != 0)
            return control;
    return nullptr;
}

int initial_default_id(const std::vector<HWND>& controls) {
    for (HWND control : controls)
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return GetDlgCtrlID(control);
    return IDOK;
}

bool belongs_to(HWND dialog, HWND hwnd) {
    while (hwnd && hwnd != dialog) {
        if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
            return false;
        hwnd = GetParent(hwnd);
    }
    return hwnd == dialog;
}

void send_command(HWND dialog, int id) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Escape and Enter for the dialog; true when the key was used.
bool handle_dialog_key(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_ESCAPE && msg.wParam != VK_RETURN) ||
        !belongs_to(dialog, msg.hwnd))
        return false;
    LRESULT code = msg.hwnd != dialog ? SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, 0) : 0;
    if (code & (DLGC_WANTALLKEYS | kWantMessage))
        return false;
    if (msg.wParam == VK_ESCAPE) {
        send_command(dialog, IDCANCEL);
        return true;
    }
    if (msg.hwnd != dialog && (code & (DLGC_DEFPUSHBUTTON | kUndefPushButton))) {
        send_command(dialog, GetDlgCtrlID(msg.hwnd));
        return true;
    }
    int id = LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0));
    HWND button = GetDlgItem(dialog, id);
    if (!button || IsWindowEnabled(button))
        send_command(dialog, id);
    return true;
}

// Runs until EndDialog, the dialog's destruction or WM_QUIT (which is posted again for
// the loop beneath).
void run_modal_loop(HWND dialog, const ModalDialog& modal) {
    while (!modal.ended && IsWindow(dialog)) {
        MSG msg;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0)
            return;
        if (!handle_dialog_key(dialog, msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// From WM_INITDIALOG to the dialog's destruction; returns EndDialog's value, or 0 when the
// dialog went another way.
INT_PTR run_dialog(HWND dialog, HWND owner, const std::vector<HWND>& controls, LPARAM init_value) {
    ModalDialog modal;
    modal.default_id = initial_default_id(controls);
    modal_dialogs()[dialog] = &modal;

    HWND focus = default_focus(controls);
    bool set_default_focus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), init_value) != 0;
    // An owner that is itself a dialog gets back the control that had the focus.
    HWND owner_focus = find_modal_dialog(owner) && belongs_to(owner, GetFocus()) ? GetFocus() : nullptr;
    bool owner_disabled = false;
    if (!modal.ended && IsWindow(dialog)) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            owner_disabled = true;
        }
        ShowWindow(dialog, SW_SHOW);
        if (set_default_focus)
            SetFocus(focus ? focus : dialog);
        run_modal_loop(dialog, modal);
    }

    // The owner is enabled before the dialog goes, so that it is the window left active.
    if (owner_disabled && IsWindow(owner))
        EnableWindow(owner, TRUE);
    modal_dialogs().erase(dialog);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    if (owner_focus && IsWindow(owner_focus) && IsWindowEnabled(owner_focus))
        SetFocus(owner_focus);
    return modal.ended ? modal.result : 0;
}

}  // namespace

ModalDialog* find_modal_dialog(HWND dialog) {
    auto found = modal_dialogs().find(dialog);
    return found == modal_dialogs().end() ? nullptr : found->second;
}

}  // namespace user

INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA hDialogTemplate, HWND hWndParent,
                                       DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    if (hWndParent && !IsWindow(hWndParent))
        return 0;
    if (!hDialogTemplate)
        return -1;
    std::optional<user::ResolvedTemplate> resolved = user::resolve(hDialogTemplate, hInstance);
    if (!resolved)
        return -1;
    HWND owner = user::top_level_of(hWndParent);  // null for none or the desktop
    HFONT font = user::create_dialog_font(resolved->dialog);
    std::vector<HWND> controls;
    HWND dialog = user::create_dialog(hInstance, *resolved, owner, lpDialogFunc, font, controls);
    INT_PTR result = dialog ? user::run_dialog(dialog, owner, controls, dwInitParam) : -1;
    if (font)
        DeleteObject(font);
    return result;
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
    user::ModalDialog* modal = user::find_modal_dialog(hDlg);
    if (!modal)
        return FALSE;
    modal->ended = true;
    modal->result = nResult;
    PostMessageA(hDlg, WM_NULL, 0, 0);  // wakes the loop if it is waiting
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(user::kBaseUnitX, user::kBaseUnitY); }

BOOL WINAPI MapDialogRect(HWND, LPRECT lpRect) {
    if (!lpRect)
        return FALSE;
    lpRect->left = user::scale(lpRect->left, user::kBaseUnitX, 4);
    lpRect->right = user::scale(lpRect->right, user::kBaseUnitX, 4);
    lpRect->top = user::scale(lpRect->top, user::kBaseUnitY, 8);
    lpRect->bottom = user::scale(lpRect->bottom, user::kBaseUnitY, 8);
    return TRUE;
}
