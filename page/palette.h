// The fixed 256-entry page palette (black outlines, 224 picker colours, light grey blank)
// and the colour selection: the group and shade buttons give the index of the next fill.
#pragma once

#include "win32.h"

typedef struct tagPAGECOLOUR {
    BYTE red;
    BYTE green;
    BYTE blue;
} PAGECOLOUR;

extern const PAGECOLOUR paletteColours[226];  // indices 0 to 225
extern PAGECOLOUR pagePalette[256];

// Builds pagePalette and copies it into the colour table of pageInfo.
void SetUpPalette();
// Sets the colour table of pageInfo to pagePalette (reserved bytes 0).
void CopyPaletteToPageInfo();

extern int currentGroup;   // 2000 to 2007, the selected group button
extern int groupOffset;    // 28 x (currentGroup - 2000)
extern int currentShade;   // 2008 to 2035, the selected shade button
extern int currentColour;  // 1 to 224, the palette index of the next fill

// The assignments of a group button (id 2000 to 2007) and a shade button (2008 to 2035).
void SelectGroup(int id);
void SelectShade(int id);
