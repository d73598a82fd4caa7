// The print renderers. The rotated page R (460 x 660, rows bottom-up) is built in
// lpDibClear, and for the Default method framed with a 4-pixel black margin in
// lpDibPrint, whose margin keeps the zero bytes of its allocation.
#include "print/print_render.h"

#include <string.h>

#include "page/page_buffers.h"
#include "print/print_layout.h"

#define FRAMED_WIDTH 466      // the alternates' framed picture: R with 3 black pixels round it
#define FRAMED_HEIGHT 666
#define HALF_HEIGHT 333
#define HALF_BITMAP_WIDTH 500  // H + 40
#define HALF_BITMAP_HEIGHT 400 // (W + 140) / 2
#define TILE 20

// Halves, rounded towards minus infinity (a picture larger than the page starts left of it).
static int HalfDown(int value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// R from lpDib: page byte (row j, column i) to R's row i, column H - 1 - j; blank prints white.
static void RotatePage(int width, int height)
{
    for (int i = 0; i < width; i++) {
        for (int j = 0; j < height; j++) {
            BYTE value = lpDib[j * width + i];
            if (value == BLANK_INDEX)
                value = PRINT_WHITE_INDEX;
            lpDibClear[i * height + height - 1 - j] = value;
        }
    }
}

int RenderPrintDefault(HDC hdc, int xPage, int yPage)
{
    if (lpDib == nullptr)
        return 0;
    int width = pageInfo.bmiHeader.biWidth;
    int height = pageInfo.bmiHeader.biHeight;
    int framedWidth = height + 8;
    int framedHeight = width + 8;
    int dh = 3 * (yPage / 4);
    int top = HalfDown(yPage - dh);
    RotatePage(width, height);
    for (int r = 0; r < width; r++)
        memcpy(lpDibPrint + (r + 4) * framedWidth + 4, lpDibClear + r * height, height);
    static PAGEINFO framedInfo;
    framedInfo = pageInfo;
    framedInfo.bmiHeader.biWidth = framedWidth;
    framedInfo.bmiHeader.biHeight = framedHeight;
    framedInfo.bmiHeader.biSizeImage = 0;
    int dw = framedWidth * dh / framedHeight;
    int left = HalfDown(xPage - dw);
    StretchDIBits(hdc, left, top, dw, dh, 0, 0, framedWidth, framedHeight, lpDibPrint,
                  reinterpret_cast<const BITMAPINFO*>(&framedInfo), DIB_RGB_COLORS, SRCCOPY);
    return 1;
}

// White, then the black frame rectangle (0, 0) to (465, 332) with the stock black pen and brush.
static void PrepareHalf(HDC half, HGDIOBJ* oldPen, HGDIOBJ* oldBrush)
{
    PatBlt(half, 0, 0, HALF_BITMAP_WIDTH, HALF_BITMAP_HEIGHT, WHITENESS);
    *oldPen = SelectObject(half, GetStockObject(BLACK_PEN));
    *oldBrush = SelectObject(half, GetStockObject(BLACK_BRUSH));
    const POINT frame[4] = {{0, 0}, {FRAMED_WIDTH - 1, 0}, {FRAMED_WIDTH - 1, HALF_HEIGHT - 1}, {0, HALF_HEIGHT - 1}};
    Polygon(half, frame, 4);
}

// One half as 25 x 20 tiles of 20 x 20 pixels, each stretched s times and copied to the printer.
static void PrintTiles(HDC hdc, HDC half, HDC tile, int left, int top, int s)
{
    for (int k = 0; k < HALF_BITMAP_HEIGHT / TILE; k++) {
        for (int l = 0; l < HALF_BITMAP_WIDTH / TILE; l++) {
            StretchBlt(tile, 0, 0, TILE * s, TILE * s, half, TILE * l, TILE * k, TILE, TILE, SRCCOPY);
            BitBlt(hdc, left + TILE * l * s, top + TILE * k * s, TILE * s, TILE * s, tile, 0, 0, SRCCOPY);
        }
    }
}

int RenderPrintAlternate(HDC hdc, int xPage, int yPage)
{
    if (lpDib == nullptr)
        return 0;
    int width = pageInfo.bmiHeader.biWidth;
    int height = pageInfo.bmiHeader.biHeight;
    int s = 0, left = 0, top = 0, dh = 0;
    if (printLayout == PRINT_ALTERNATE2) {
        s = (yPage * 9 / 10) / FRAMED_HEIGHT;
        s = s < 3 ? 3 : s > 20 ? 20 : s;
        left = HalfDown(xPage - FRAMED_WIDTH * s);
        top = HalfDown(yPage - FRAMED_HEIGHT * s);
    } else {
        dh = 3 * (yPage / 4);
        top = HalfDown(yPage - dh);
    }
    RotatePage(width, height);

    HDC screen = GetDC(nullptr);
    HDC halves[2], tiles[2];
    HBITMAP bitmaps[4];
    HGDIOBJ oldPens[2], oldBrushes[2];
    for (int i = 0; i < 4; i++) {
        HDC dc = CreateCompatibleDC(screen);
        bitmaps[i] = CreateCompatibleBitmap(screen, HALF_BITMAP_WIDTH, HALF_BITMAP_HEIGHT);
        SelectObject(dc, bitmaps[i]);
        (i < 2 ? halves[i] : tiles[i - 2]) = dc;
    }
    for (int i = 0; i < 2; i++)
        PrepareHalf(halves[i], &oldPens[i], &oldBrushes[i]);

    // R described as what it is: the page's record with width and height exchanged.
    static PAGEINFO rotatedInfo;
    rotatedInfo = pageInfo;
    rotatedInfo.bmiHeader.biWidth = height;
    rotatedInfo.bmiHeader.biHeight = width;
    const BITMAPINFO* rotated = reinterpret_cast<const BITMAPINFO*>(&rotatedInfo);
    int halfRows = width / 2;
    SetDIBitsToDevice(halves[0], 3, 3, height, halfRows, 0, halfRows, 0, width, lpDibClear, rotated, DIB_RGB_COLORS);
    SetDIBitsToDevice(halves[1], 3, 0, height, halfRows, 0, 0, 0, halfRows, lpDibClear, rotated, DIB_RGB_COLORS);

    if (printLayout == PRINT_ALTERNATE2) {
        PrintTiles(hdc, halves[0], tiles[0], left, top, s);
        PrintTiles(hdc, halves[1], tiles[1], left, top + HALF_HEIGHT * s, s);
    } else {
        int dw = FRAMED_WIDTH * dh / FRAMED_HEIGHT;
        left = HalfDown(xPage - dw);
        StretchBlt(hdc, left, top, dw, dh / 2, halves[0], 0, 0, FRAMED_WIDTH, HALF_HEIGHT, SRCCOPY);
        StretchBlt(hdc, left, top + dh / 2, dw, dh / 2, halves[1], 0, 0, FRAMED_WIDTH, HALF_HEIGHT, SRCCOPY);
    }

    for (int i = 0; i < 2; i++) {
        SelectObject(halves[i], oldPens[i]);
        SelectObject(halves[i], oldBrushes[i]);
    }
    ReleaseDC(nullptr, screen);
    for (int i = 0; i < 2; i++) {
        DeleteDC(halves[i]);
        DeleteDC(tiles[i]);
    }
    for (int i = 0; i < 4; i++)
        DeleteObject(bitmaps[i]);
    return 1;
}
