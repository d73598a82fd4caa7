// The button pictures: command faces (released and pressed), group and shade pictures
// (two faces stacked, 46 x 90), loaded once when the intro is left; and DrawButtonFace
// for the buttons whose faces are loaded at each draw.
#include "ui/button_faces.h"

#include "shell/app.h"
#include "ui/screen.h"

HBITMAP commandUpBitmaps[COMMAND_COUNT];
HBITMAP commandDownBitmaps[COMMAND_COUNT];
HBITMAP groupBitmaps[GROUP_COUNT];
HBITMAP shadeBitmaps[SHADE_COUNT];

static const char* const commandUpNames[COMMAND_COUNT] = {"QuitBtn",  "PrintBtn", "ClearBtn",
                                                          "InfoBtn",  "UpBtn",    "DownBtn"};
static const char* const commandDownNames[COMMAND_COUNT] = {"QuitBtnDn", "PrintBtnDn", "ClearBtnDn",
                                                            "InfoBtnDn", "UpBtnDn",    "DownBtnDn"};

void LoadCommandBitmaps()
{
    for (int i = 0; i < COMMAND_COUNT; ++i) {
        commandUpBitmaps[i] = LoadBitmapA(hInst, commandUpNames[i]);
        commandDownBitmaps[i] = LoadBitmapA(hInst, commandDownNames[i]);
    }
}

// Loads count numbered bitmap resources, first, first + 1, ...
static void LoadNumberedBitmaps(HBITMAP* set, int count, int first)
{
    for (int i = 0; i < count; ++i)
        set[i] = LoadBitmapA(hInst, MAKEINTRESOURCEA(first + i));
}

void LoadGroupBitmaps()
{
    LoadNumberedBitmaps(groupBitmaps, GROUP_COUNT, 91);
}

void LoadShadeBitmaps()
{
    LoadNumberedBitmaps(shadeBitmaps, SHADE_COUNT, 101);
}

static void DeleteBitmaps(HBITMAP* set, int count)
{
    for (int i = 0; i < count; ++i) {
        if (set[i] != nullptr)
            DeleteObject(set[i]);
        set[i] = nullptr;
    }
}

void DeleteButtonBitmaps()
{
    DeleteBitmaps(commandUpBitmaps, COMMAND_COUNT);
    DeleteBitmaps(commandDownBitmaps, COMMAND_COUNT);
    DeleteBitmaps(shadeBitmaps, SHADE_COUNT);
    DeleteBitmaps(groupBitmaps, GROUP_COUNT);
}

int DrawButtonFace(const DRAWITEMSTRUCT* item, LPCSTR pressedName, LPCSTR releasedName)
{
    DrawBitmapAt(item->hDC, (item->itemState & ODS_SELECTED) ? pressedName : releasedName, 0, 0);
    return 0;
}
