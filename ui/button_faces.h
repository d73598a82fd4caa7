// The pictures of the buttons: the sets loaded when the intro is left and kept for the
// run, and DrawButtonFace, which draws a face loaded by name (intro OK and dialogs).
#pragma once

#include "win32.h"

constexpr int COMMAND_COUNT = 6;
constexpr int GROUP_COUNT = 8;
constexpr int SHADE_COUNT = 224;

extern HBITMAP commandUpBitmaps[COMMAND_COUNT];    // by command id - 1001
extern HBITMAP commandDownBitmaps[COMMAND_COUNT];
extern HBITMAP groupBitmaps[GROUP_COUNT];          // resources 91-98
extern HBITMAP shadeBitmaps[SHADE_COUNT];          // resources 101-324

void LoadCommandBitmaps();
void LoadGroupBitmaps();
void LoadShadeBitmaps();
// Deletes every loaded picture of the four sets (up, down, shades, groups) and nulls it.
void DeleteButtonBitmaps();

// Loads the picture for the item's state (pressed when ODS_SELECTED), copies it whole to
// (0, 0) of the item's DC and frees it. Returns 0.
int DrawButtonFace(const DRAWITEMSTRUCT* item, LPCSTR pressedName, LPCSTR releasedName);
