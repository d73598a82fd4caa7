// The standard dialog class and DefDlgProcA. Implements: calling the dialog procedure
// kept at DWLP_DLGPROC, with its result taken from DWLP_MSGRESULT or, for WM_INITDIALOG
// and the WM_CTLCOLOR* requests, returned as it is; and the default handling when the
// procedure returns FALSE: the background erased with the brush the dialog answers to
// WM_CTLCOLORDLG (nothing with a null brush), system colours for unanswered colour
// requests, WM_CLOSE as IDCANCEL, DM_GETDEFID and DM_SETDEFID.
#include "user/control.h"
#include "user/controls.h"
#include "user/dialog_state.h"

namespace user {
namespace {

bool is_colour_request(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

LRESULT erase_background(HWND dialog, HDC hdc) {
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(dialog, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(dialog)));
    RECT rect{};
    GetClientRect(dialog, &rect);
    fill_background(hdc, rect, brush);
    return 1;
}

LRESULT default_dialog_processing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (is_colour_request(message))
        return reinterpret_cast<LRESULT>(default_control_colours(reinterpret_cast<HDC>(wParam)));
    switch (message) {
        case WM_ERASEBKGND:
            return erase_background(dialog, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        case DM_GETDEFID: {
            ModalDialog* modal = find_modal_dialog(dialog);
            return MAKELRESULT(modal ? modal->default_id : IDOK, DC_HASDEFID);
        }
        case DM_SETDEFID:
            if (ModalDialog* modal = find_modal_dialog(dialog))
                modal->default_id = static_cast<int>(wParam);
            return TRUE;
        default:
            return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

WNDCLASSA dialog_class() { return system_class(kDialogClassName, DefDlgProcA, kDialogWindowExtra); }

}  // namespace user

LRESULT WINAPI DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
    auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hDlg, DWLP_DLGPROC));
    if (procedure) {
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0);
        INT_PTR handled = procedure(hDlg, Msg, wParam, lParam);
        if (Msg == WM_INITDIALOG)
            return handled;
        if (user::is_colour_request(Msg)) {
            if (handled)
                return handled;
        } else if (handled) {
            return IsWindow(hDlg) ? GetWindowLongPtrA(hDlg, DWLP_MSGRESULT) : 0;
        }
        if (!IsWindow(hDlg))
            return 0;
    }
    return user::default_dialog_processing(hDlg, Msg, wParam, lParam);
}
