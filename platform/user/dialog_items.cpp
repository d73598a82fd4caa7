// Implements: GetDlgItem, SendDlgItemMessageA, SetDlgItemTextA, CheckRadioButton,
// CheckDlgButton and IsDlgButtonChecked: reaching a dialog's controls by their ids.
#include "user/window_manager.h"

namespace {

// Searches direct children only, in their stored order: the first match wins if ids repeat, and a
// control nested inside another control is not found.
HWND child_with_id(HWND parent, int id) {
    const user::Window* window = user::find_window(parent);
    if (!window)
        return nullptr;
    for (HWND child : window->children) {
        const user::Window* control = user::find_window(child);
        if (control && control->id == id)
            return child;
    }
    return nullptr;
}

}  // namespace

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) { return child_with_id(hDlg, nIDDlgItem); }

// A missing control yields 0, which callers cannot tell from a control that answered 0.
LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SendMessageA(control, Msg, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SetWindowTextA(control, lpString) : FALSE;
}

// Checks the one button and unchecks every other one of the range that exists.
BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    // With range 10 to 12 and button 11, the messages sent are unchecked, checked, unchecked. A
    // button outside the range leaves the whole range unchecked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        SendDlgItemMessageA(hDlg, id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

// Looks the control up itself because BM_SETCHECK always answers 0, so SendDlgItemMessageA could
// not reveal a missing control.
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    HWND control = GetDlgItem(hDlg, nIDButton);
    if (!control)
        return FALSE;
    SendMessageA(control, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

// A missing control reads as BST_UNCHECKED, which is 0.
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    return static_cast<UINT>(SendDlgItemMessageA(hDlg, nIDButton, BM_GETCHECK, 0, 0));
}
