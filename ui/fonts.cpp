// The dialog fonts: SizedFont and FontSet. Heights are fixed pixel heights at 96 pixels
// per inch, whatever the display reports; no weight is asked for, so any boldness comes
// from the face name. The two sets themselves are defined in shell/win_main.cpp.
#include "ui/fonts.h"

#include <new>

const int fontPointSizes[7] = {8, 10, 11, 12, 18, 24, 36};

const int pointHeights[73] = {
    0, -1, -3, -4, -5, -7, -8, -9, -11, -12, -13, -15,
    -16, -17, -19, -20, -21, -23, -24, -25, -27, -28, -29, -31,
    -32, -33, -35, -36, -37, -39, -40, -41, -43, -44, -45, -47,
    -48, -49, -51, -52, -53, -55, -56, -57, -59, -60, -61, -63,
    -64, -65, -67, -68, -69, -71, -72, -73, -75, -76, -77, -79,
    -80, -81, -83, -84, -85, -87, -88, -89, -91, -92, -93, -95,
    -96,
};

SizedFont::SizedFont(int pointSize, const char* faceName)
    : heights(pointHeights),
      hFont(CreateFontA(heights[pointSize], 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, faceName))
{
}

SizedFont::~SizedFont()
{
    if (hFont != NULL) {
        DeleteObject(hFont);
        hFont = NULL;
    }
}

FontSet::FontSet(const char* faceName) : faceName(faceName)
{
    for (int i = 0; i < 7; i++)
        fonts[i] = new (std::nothrow) SizedFont(fontPointSizes[i], faceName);
}

FontSet::~FontSet()
{
    for (SizedFont*& font : fonts) {
        delete font;
        font = nullptr;
    }
}

HFONT FontSet::Get(int sizeIndex) const
{
    return fonts[sizeIndex] != nullptr ? fonts[sizeIndex]->hFont : NULL;
}
