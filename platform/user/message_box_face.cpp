// Message box layout and painting. The text wraps at 420 pixels; the icon is the
// system icon of the flags (none without an icon flag); buttons are centred at the
// bottom, the default one framed.
#include "user/message_box_face.h"

#include <algorithm>

namespace user {
namespace {

// Works out the geometry of the box once and keeps it in a MessageBoxFace, which painting and hit
// testing then read. layout_message_box must therefore run before paint_message_box or button_at.
// Its rectangles share one origin, the top left corner of the caption bar. Focus and pressed are
// read afresh at each paint, so changing them needs no new layout. The helpers create and delete
// their own GDI objects, so no font or brush outlives a call.
constexpr int caption_height = 26, margin = 16, icon_size = 32, gap = 12;
constexpr int button_width = 88, button_height = 28, button_gap = 10, widest_text = 420, narrowest_box = 240;

// The caller owns the font and must delete it. measure and text_in both take it from here, so the
// size computed for the plain text fits what is drawn. Bold is selected by the face name, as the
// weight stays 0.
HFONT make_font(bool bold) {
    return CreateFontA(-15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, bold ? "arial bold" : "arial");
}

LPCSTR icon_of(UINT type) {
    // The second hex digit holds the icon: MB_YESNO | MB_ICONQUESTION is 0x24, which masks to
    // 0x20.
    switch (type & 0xF0) {
        case MB_ICONHAND: return IDI_HAND;
        case MB_ICONQUESTION: return IDI_QUESTION;
        case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
        case MB_ICONASTERISK: return IDI_ASTERISK;
        default: return nullptr;
    }
}

std::vector<MessageBoxFace::Button> buttons_of(UINT type) {
    using B = MessageBoxFace::Button;
    switch (type & 0x0F) {
        case MB_OKCANCEL: return {B{IDOK, "OK", {}}, B{IDCANCEL, "Cancel", {}}};
        case MB_ABORTRETRYIGNORE: return {B{IDABORT, "Abort", {}}, B{IDRETRY, "Retry", {}}, B{IDIGNORE, "Ignore", {}}};
        case MB_YESNOCANCEL: return {B{IDYES, "Yes", {}}, B{IDNO, "No", {}}, B{IDCANCEL, "Cancel", {}}};
        case MB_YESNO: return {B{IDYES, "Yes", {}}, B{IDNO, "No", {}}};
        case MB_RETRYCANCEL: return {B{IDRETRY, "Retry", {}}, B{IDCANCEL, "Cancel", {}}};
        // An unknown type gets a lone OK button, so the list is never empty and layout can use its
        // first entry.
        default: return {B{IDOK, "OK", {}}};
    }
}

// Measures wrapped text with a scratch DC.
RECT measure(const std::string& text, int width) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = make_font(false);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, 0};
    // DT_CALCRECT draws nothing but writes the needed size back into r. DT_NOPREFIX matches
    // text_in: an ampersand is a plain character in both.
    DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // The font has to leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return r;
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// The frame grows inwards: with thickness 2 an 88 by 28 button gets a second outline of 86 by 26.
// The rectangle is a copy, so shrinking it does not touch the caller's.
void frame(HDC dc, RECT r, COLORREF colour, int thickness) {
    HBRUSH brush = CreateSolidBrush(colour);
    for (int i = 0; i < thickness; ++i) {
        FrameRect(dc, &r, brush);
        InflateRect(&r, -1, -1);
    }
    DeleteObject(brush);
}

void text_in(HDC dc, const std::string& text, RECT r, UINT format, COLORREF colour, bool bold) {
    HFONT font = make_font(bold);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextA(dc, text.c_str(), -1, &r, format | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

}  // namespace

MessageBoxFace layout_message_box(const std::string& text, const std::string& caption, UINT type) {
    MessageBoxFace face;
    face.text = text;
    face.caption = caption;
    face.type = type;
    face.buttons = buttons_of(type);
    int count = int(face.buttons.size());
    int default_index = (type & 0xF00) >> 8;
    // MB_DEFBUTTON2 is 0x100 and gives index 1; if the box has only one button, the focus falls
    // back to 0.
    face.focus = default_index < count ? default_index : 0;
    for (const auto& b : face.buttons)
        if (b.id == IDCANCEL) face.escape_answer = IDCANCEL;
    // A lone OK also answers Escape, while Yes/No and Abort/Retry/Ignore have no Cancel and leave
    // the answer at 0.
    if (count == 1) face.escape_answer = face.buttons[0].id;

    RECT measured = measure(text, widest_text);
    // The minimum keeps a usable text area when the text is empty.
    int text_width = std::max<int>(measured.right, 1), text_height = std::max<int>(measured.bottom, 15);
    int icon_room = icon_of(type) ? icon_size + gap : 0;
    // Three buttons take 3 * 88 + 2 * 10 = 284 pixels, which with both margins makes a box at
    // least 316 wide.
    int buttons_width = count * button_width + (count - 1) * button_gap;
    face.width = std::max({narrowest_box, margin * 2 + icon_room + text_width, margin * 2 + buttons_width});
    int body = std::max(text_height, icon_room ? icon_size : 0);
    face.height = caption_height + margin + body + margin + button_height + margin;
    // Text shorter than the icon is centred beside it: a height of 15 in a body of 32 starts 8
    // pixels down, at 50. Taller text sets the body height itself, so the offset is 0.
    int text_top = caption_height + margin + (body - text_height) / 2;
    face.text_rect = RECT{margin + icon_room, text_top, margin + icon_room + text_width, text_top + text_height};
    // Two buttons take 186 pixels, so in a 240 wide box the first starts at 27.
    int x = (face.width - buttons_width) / 2, y = face.height - margin - button_height;
    for (auto& b : face.buttons) {
        b.rect = RECT{x, y, x + button_width, y + button_height};
        x += button_width + button_gap;
    }
    return face;
}

void paint_message_box(HDC dc, const MessageBoxFace& face) {
    constexpr COLORREF panel = RGB(246, 244, 238), border = RGB(60, 60, 70), bar = RGB(52, 92, 168);
    RECT all{0, 0, face.width, face.height};
    fill(dc, all, panel);
    fill(dc, RECT{0, 0, face.width, caption_height}, bar);
    // Drawn after the bar, so the border also runs around the caption.
    frame(dc, all, border, 1);
    text_in(dc, face.caption, RECT{margin / 2 + 2, 0, face.width - margin / 2, caption_height}, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
            RGB(255, 255, 255), true);
    if (LPCSTR icon = icon_of(face.type))
        DrawIconEx(dc, margin, caption_height + margin, LoadIconA(nullptr, icon), icon_size, icon_size, 0, nullptr, DI_NORMAL);
    text_in(dc, face.text, face.text_rect, DT_LEFT | DT_WORDBREAK, RGB(20, 20, 20), false);
    for (size_t i = 0; i < face.buttons.size(); ++i) {
        const auto& b = face.buttons[i];
        bool pressed = int(i) == face.pressed, focused = int(i) == face.focus;
        fill(dc, b.rect, pressed ? RGB(196, 214, 240) : RGB(228, 228, 232));
        frame(dc, b.rect, focused ? bar : RGB(150, 150, 160), focused ? 2 : 1);
        RECT label = b.rect;
        // The label moves with the press while the button's own rectangle, used by button_at,
        // stays put.
        if (pressed) OffsetRect(&label, 1, 1);
        text_in(dc, b.label, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(20, 20, 20), false);
    }
}

int button_at(const MessageBoxFace& face, POINT point) {
    // PtInRect leaves out the right and bottom edges, and a point in the gap between two buttons
    // gives -1.
    for (size_t i = 0; i < face.buttons.size(); ++i)
        if (PtInRect(&face.buttons[i].rect, point)) return int(i);
    return -1;
}

}  // namespace user
