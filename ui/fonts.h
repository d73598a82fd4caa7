// The dialog fonts: two faces ("arial", "arial bold") in seven point sizes each, created
// once at static initialisation at fixed pixel heights (96 pixels per inch) and kept for
// the whole run. Controls are handed these fonts with WM_SETFONT and never own them.
#pragma once

#include "win32.h"

// Size index (0 to 6) to point size: 8, 10, 11, 12, 18, 24, 36.
extern const int fontPointSizes[7];
// Point size (0 to 72) to font height: -(p x 96 / 72) rounded to the nearest integer.
extern const int pointHeights[73];

// One font of a set. The handle is null when creation failed or after release.
class SizedFont {
public:
    SizedFont(int pointSize, const char* faceName);
    virtual ~SizedFont();

    const int* heights;
    HFONT hFont;
};

// One face in seven sizes; an entry is null when allocating its object failed.
class FontSet {
public:
    explicit FontSet(const char* faceName);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The font handle of size index 0 to 6 (null when that entry could not be made).
    HFONT Get(int sizeIndex) const;

    const char* faceName;
    SizedFont* fonts[7];
};

// Defined, in their construction order, with the program's other static objects in
// shell/win_main.cpp.
extern FontSet arialFonts;
extern FontSet arialBoldFonts;
