// The print dialog box, built as a dialog template in memory and run by the dialog
// manager: a caption bar "Print", "Choose a printer:", a radio button per destination
// (the first 16 of them), Print (the default button) and Cancel, centred on the screen.
#include "print/print_dialog_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/host.h"

namespace print {
namespace {

// Lets the user pick one destination and returns its index, or -1. The destinations become a
// template of 16-bit words, which the modal dialog call turns into controls; a data block on the
// caller's stack reaches the dialog procedure with WM_INITDIALOG and is kept in the window for
// later messages. Control ids carry the choice: row i has id 100 + i, so the checked button gives
// the index back directly.
constexpr int max_rows = 16;
constexpr int label_id = 99, first_choice_id = 100;
constexpr int width_du = 180, row_du = 13, rows_top_du = 34, button_width_du = 44, button_height_du = 14;
constexpr WORD button_class = 0x0080, static_class = 0x0082;
constexpr int caption_height = 26;  // pixels, as the message box's
constexpr COLORREF panel = RGB(246, 244, 238), border = RGB(60, 60, 70), bar = RGB(52, 92, 168);

// Appends DLGTEMPLATE / DLGITEMTEMPLATE words.
class TemplateWriter {
public:
    // Low word first, the little-endian layout of a DWORD: 0x12345678 goes in as 0x5678, 0x1234.
    void dword(DWORD value) { word(WORD(value & 0xFFFF)), word(WORD(value >> 16)); }
    void word(WORD value) { words.push_back(value); }
    // Widens each byte to one UTF-16 unit. Reading it as unsigned keeps 0xE9 as 0x00E9; a signed
    // char would give 0xFFE9.
    void text(const std::string& s) {
        for (unsigned char c : s) word(c);
        word(0);
    }
    // The dialog manager expects each item on a DWORD boundary. The header built below takes 17
    // words, so the first item is preceded by one word of padding.
    void align() {
        if (words.size() % 2) word(0);
    }
    void item(DWORD style, int x, int y, int cx, int cy, int id, WORD cls, const std::string& title) {
        align();
        dword(style | WS_CHILD | WS_VISIBLE), dword(0);
        word(WORD(x)), word(WORD(y)), word(WORD(cx)), word(WORD(cy)), word(WORD(id));
        // 0xFFFF says that a predefined class number follows in place of a class name.
        word(0xFFFF), word(cls);
        text(title);
        word(0);  // no creation data
    }
    // The caller frees the block. With GMEM_FIXED the handle is itself the pointer, so it can be
    // passed on as the template without locking.
    HGLOBAL block() const {
        HGLOBAL memory = GlobalAlloc(GMEM_FIXED, words.size() * sizeof(WORD));
        if (memory) std::memcpy(memory, words.data(), words.size() * sizeof(WORD));
        return memory;
    }

private:
    std::vector<WORD> words;
};

struct DialogData {
    int count = 0, default_index = 0;
    HFONT font = nullptr, bold = nullptr;
    HBRUSH panel_brush = nullptr;
};

HGLOBAL build_template(const std::vector<Destination>& destinations) {
    const int rows = std::min<int>(int(destinations.size()), max_rows);
    // With 3 destinations the buttons start at 34 + 3 * 13 + 8 = 81 and the height is 81 + 14 + 10
    // = 105 dialog units.
    const int buttons_top = rows_top_du + rows * row_du + 8, height = buttons_top + button_height_du + 10;
    TemplateWriter t;
    t.dword(WS_POPUP | WS_VISIBLE), t.dword(0);
    // The item count must match the items written below: the rows plus the label, Print and
    // Cancel.
    t.word(WORD(rows + 3)), t.word(0), t.word(0), t.word(width_du), t.word(WORD(height));
    t.word(0), t.word(0), t.text("Print");  // no menu, the dialog class
    t.item(SS_LEFT, 10, 18, width_du - 20, 11, label_id, static_class, "Choose a printer:");
    for (int i = 0; i < rows; ++i)
        t.item(BS_RADIOBUTTON | WS_TABSTOP, 14, rows_top_du + i * row_du, width_du - 28, 12, first_choice_id + i,
               button_class, destinations[i].label());
    // Centres the pair: (180 - 88 - 8) / 2 = 42, so Print starts at 42 and Cancel at 94, leaving
    // 42 on the right.
    const int gap = 8, left = (width_du - 2 * button_width_du - gap) / 2;
    t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, left, buttons_top, button_width_du, button_height_du, IDOK, button_class, "Print");
    t.item(BS_PUSHBUTTON | WS_TABSTOP, left + button_width_du + gap, buttons_top, button_width_du, button_height_du,
           IDCANCEL, button_class, "Cancel");
    return t.block();
}

void paint_frame(HWND dialog, HDC hdc, const DialogData& data) {
    RECT all{};
    GetClientRect(dialog, &all);
    FillRect(hdc, &all, data.panel_brush);
    HBRUSH bar_brush = CreateSolidBrush(bar), border_brush = CreateSolidBrush(border);
    RECT caption{0, 0, all.right, caption_height};
    FillRect(hdc, &caption, bar_brush);
    FrameRect(hdc, &all, border_brush);
    DeleteObject(bar_brush);
    DeleteObject(border_brush);
    HGDIOBJ old = SelectObject(hdc, data.bold);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    RECT title{10, 0, all.right - 8, caption_height};
    DrawTextA(hdc, "Print", -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The bold font must not stay selected, as it is deleted once the dialog ends.
    SelectObject(hdc, old);
}

void init(HWND dialog, DialogData& data) {
    // Stored first: until then the dialog procedure finds null and leaves painting and colours to
    // the defaults.
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&data));
    const int last = first_choice_id + std::min(data.count, max_rows) - 1;
    for (int id : {label_id, IDOK, IDCANCEL}) SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(data.font), FALSE);
    for (int id = first_choice_id; id <= last; ++id)
        SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(data.font), FALSE);
    RECT r{};
    GetWindowRect(dialog, &r);
    SetWindowPos(dialog, nullptr, (host::screen_width - (r.right - r.left)) / 2,
                 (host::screen_height - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // A default beyond the sixteen rows has no button, so nothing starts checked.
    if (data.default_index < max_rows)
        CheckRadioButton(dialog, first_choice_id, last, first_choice_id + data.default_index);
    SetFocus(GetDlgItem(dialog, IDOK));
}

int checked_choice(HWND dialog, const DialogData& data) {
    for (int i = 0; i < std::min(data.count, max_rows); ++i)
        if (IsDlgButtonChecked(dialog, first_choice_id + i) == BST_CHECKED) return i;
    return -1;
}

INT_PTR CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            init(dialog, *reinterpret_cast<DialogData*>(lParam));
            // FALSE keeps the focus that init gave to Print; TRUE would let the dialog manager
            // move it.
            return FALSE;
        case WM_ERASEBKGND:
            if (!data) return FALSE;
            paint_frame(dialog, reinterpret_cast<HDC>(wParam), *data);
            // The message's own result, 1 for an erased background, goes through this slot; the
            // TRUE returned only says the message was handled.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 1);
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            if (!data) return FALSE;
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<INT_PTR>(data->panel_brush);
        // BS_RADIOBUTTON buttons don't check themselves, so a click on a row is answered here by
        // checking it and clearing the others.
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDOK && data) EndDialog(dialog, checked_choice(dialog, *data));
            else if (id == IDCANCEL) EndDialog(dialog, -1);
            else if (data && id >= first_choice_id && id < first_choice_id + max_rows)
                CheckRadioButton(dialog, first_choice_id, first_choice_id + std::min(data->count, max_rows) - 1, id);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

int run_print_dialog_box(HWND owner, const std::vector<Destination>& destinations, int default_index) {
    HGLOBAL block = build_template(destinations);
    if (!block) return -1;
    DialogData data;
    data.count = int(destinations.size());
    data.default_index = default_index;
    data.font = CreateFontA(-15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "arial");
    data.bold = CreateFontA(-15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "arial bold");
    data.panel_brush = CreateSolidBrush(panel);
    // Returns only after EndDialog, so the local data, the fonts and the brush outlive every
    // message that uses them.
    INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), static_cast<LPCDLGTEMPLATEA>(block), owner,
                                             dialog_proc, reinterpret_cast<LPARAM>(&data));
    GlobalFree(block);
    DeleteObject(data.font);
    DeleteObject(data.bold);
    DeleteObject(data.panel_brush);
    // Cancelling and a dialog that could not be created both come out as -1.
    return result >= 0 && result < data.count ? int(result) : -1;
}

}  // namespace print
