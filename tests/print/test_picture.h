// What a printed page must show, for the print tests: a test page whose every pixel tells
// its place, and the framed picture the print methods make of it, block by block.
#pragma once

#include <cstdint>
#include <functional>

#include "win32.h"

// lpDib as a test page: colours in diagonal stripes (never the black paint colour 85), a
// blank, a white and an outline block, and colours 30 and 31 at the top-right and
// bottom-left corners. The page buffers and the palette must exist. The expected picture
// below is of this page, also after the program has ended.
void MakeTestPage();

uint32_t PaletteColour(BYTE index);  // 0x00RRGGBB of the page's colour table

// The framed picture on a printable area: its rectangle and the method that drew it.
struct PrintedPicture {
    LONG layout;  // printLayout
    int left, top, width, height;

    int Margin() const;  // the black frame in picture pixels: 4 for Default, 3 otherwise
    int FramedWidth() const;
    int FramedHeight() const;
};

// Calls `visit` at the centre of the block of every `step`-th picture pixel, in both
// directions, that lies inside the area, with the colour it must have there.
void ForEachPictureBlock(const PrintedPicture& picture, int areaWidth, int areaHeight, int step,
                         const std::function<void(int x, int y, uint32_t expected)>& visit);
