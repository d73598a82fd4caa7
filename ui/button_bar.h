// The 43 owner-drawn buttons of the main window (intro OK, six commands, eight colour
// groups, 28 shades) and the colour picker's reaction to a click.
#pragma once

#include "win32.h"
#include "ui/button_faces.h"

constexpr int IDC_QUIT = 1001;
constexpr int IDC_PRINT = 1002;
constexpr int IDC_CLEAR = 1003;
constexpr int IDC_INFO = 1004;
constexpr int IDC_UP = 1005;
constexpr int IDC_DOWN = 1006;
constexpr int IDC_INTRO_OK = 1007;
constexpr int IDC_GROUP_FIRST = 2000;
constexpr int IDC_GROUP_LAST = 2007;
constexpr int IDC_SHADE_FIRST = 2008;
constexpr int IDC_SHADE_LAST = 2035;

struct ButtonSlot {
    HWND hwnd;  // null while the button does not exist
    int id;
    int x;
    int y;
    int width;
    int height;
};

constexpr int BUTTON_COUNT = 43;
// Slots: 0 intro OK, 1-6 Quit, Print, Clear, Info, Up, Down, 7-14 groups, 15-42 shades.
constexpr int SLOT_INTRO_OK = 0;
constexpr int SLOT_QUIT = 1;
constexpr int SLOT_PRINT = 2;
constexpr int SLOT_CLEAR = 3;
constexpr int SLOT_INFO = 4;
constexpr int SLOT_UP = 5;
constexpr int SLOT_DOWN = 6;
constexpr int SLOT_GROUP_FIRST = 7;
constexpr int SLOT_SHADE_FIRST = 15;
extern ButtonSlot ButtonLayout[BUTTON_COUNT];

LRESULT CreateIntroOkButton();
void DestroyIntroOkButton();
LRESULT CreateCommandBar();
int OnDrawItem(const DRAWITEMSTRUCT* item);
LRESULT OnColourCommand(int id);
