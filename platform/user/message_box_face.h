// The look of a message box: its layout (caption bar, flag icon, wrapped text, the
// buttons of its type) and its painting on a DC. The modal behaviour is message_box.cpp.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace user {

struct MessageBoxFace {
    struct Button {
        int id;            // IDOK, IDCANCEL, ...
        const char* label;
        RECT rect;         // box coordinates
    };
    std::string text, caption;
    UINT type = MB_OK;
    int width = 0, height = 0;
    RECT text_rect{};
    std::vector<Button> buttons;
    int focus = 0;         // index of the default (focused) button
    int pressed = -1;      // index of the button held down, drawn pressed
    int escape_answer = 0; // what Escape answers; 0 when Escape does nothing
};

MessageBoxFace layout_message_box(const std::string& text, const std::string& caption, UINT type);
void paint_message_box(HDC dc, const MessageBoxFace& face);
// Index of the button at a point in box coordinates, or -1.
int button_at(const MessageBoxFace& face, POINT point);

}  // namespace user
