// The colouring screen (frame, page, title) and the intro screen (dotted background,
// shadowed panel, two pictures), each composed off-screen and shown in one copy; and
// the page, title and frame drawn straight on a window DC for partial refreshes.
#include "ui/screen.h"

#include "page/page_buffers.h"
#include "page/page_file.h"
#include "shell/app.h"
#include "shell/diagnostics.h"
#include "shell/main_window.h"
#include "ui/button_bar.h"
#include "ui/offscreen_bitmap.h"

void CopyFromBitmap(HDC target, HBITMAP bitmap, int x, int y, int w, int h, int sx, int sy)
{
    HDC source = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(target, x, y, w, h, source, sx, sy, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

static SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

bool DrawPage(HDC hdc)
{
    if (lpDib == nullptr)
        return false;
    int width = pageInfo.bmiHeader.biWidth;
    int height = pageInfo.bmiHeader.biHeight;
    StretchDIBits(hdc, PAGE_LEFT, PAGE_TOP, width, height, 0, 0, width, height, lpDib,
                  reinterpret_cast<const BITMAPINFO*>(&pageInfo), DIB_RGB_COLORS, SRCCOPY);
    return true;
}

void DrawTitleStrip(HDC hdc, int page)
{
    CopyFromBitmap(hdc, hbmTitles, TITLE_LEFT, TITLE_TOP, TITLE_WIDTH, TITLE_HEIGHT, 0,
                   TITLE_HEIGHT * PageTable[page].titleRow);
}

void DrawBorder(HDC hdc)
{
    HDC compose = CreateCompatibleDC(hdc);
    HDC source = CreateCompatibleDC(hdc);
    HBITMAP HBMSave = CreateCompatibleBitmap(hdc, SCREEN_WIDTH, SCREEN_HEIGHT);
    HGDIOBJ oldCompose = SelectObject(compose, HBMSave);

    HGDIOBJ oldSource = SelectObject(source, hbmTopBottomBorder);
    BitBlt(compose, 0, 0, SCREEN_WIDTH, FRAME_WIDTH, source, 0, 0, SRCCOPY);
    BitBlt(compose, 0, PAGE_BOTTOM, SCREEN_WIDTH, FRAME_WIDTH, source, 0, FRAME_WIDTH, SRCCOPY);
    SelectObject(source, hbmLeftRightBorder);
    BitBlt(compose, 0, PAGE_TOP, FRAME_WIDTH, PAGE_BOTTOM - PAGE_TOP, source, 0, 0, SRCCOPY);
    BitBlt(compose, PAGE_RIGHT, PAGE_TOP, FRAME_WIDTH, PAGE_BOTTOM - PAGE_TOP, source, FRAME_WIDTH, 0, SRCCOPY);
    // NOTE: the page area of the composing surface is not drawn; the page covers it.
    BitBlt(hdc, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, compose, 0, 0, SRCCOPY);

    SelectObject(source, oldSource);
    SelectObject(compose, oldCompose);
    DeleteDC(compose);
    DeleteDC(source);
    if (!DeleteObject(HBMSave))
        AssertFailed("DeleteObject ( HBMSave )", "Drawbrdr", 97);
}

bool DrawBitmapAt(HDC hdc, LPCSTR name, int x, int y)
{
    HBITMAP bitmap = LoadBitmapA(hInst, name);
    SIZE size = BitmapSize(bitmap);
    CopyFromBitmap(hdc, bitmap, x, y, size.cx, size.cy, 0, 0);
    DeleteObject(bitmap);
    return true;
}

// The first colouring-screen paint enables the main window that leaving the intro
// disabled. Every later one leaves it as it found it: a paint inside a fill, clear or
// print, or inside a message box's loop, never lets input in, nor takes the focus from
// the box.
void PaintColouringScreen(HDC hdc)
{
    static bool introDisablingEnded = false;
    bool enable = !introDisablingEnded || IsWindowEnabled(hwndMain);
    introDisablingEnded = true;
    DestroyIntroOkButton();
    EnableWindow(hwndMain, FALSE);
    OffscreenBitmap surface(hdc, SCREEN_WIDTH, SCREEN_HEIGHT);
    DrawBorder(surface.Dc());
    DrawPage(surface.Dc());
    DrawTitleStrip(surface.Dc(), currentPage);
    surface.BlitTo(hdc, 0, 0);
    if (enable)
        EnableWindow(hwndMain, TRUE);
    FlushInput();
    if (enable)
        SetFocus(hwndMain);
}

// Covers the rectangle from (left, top), `columns` x `rows` tiles of 8 x 8, with the tile.
static void TileArea(HDC target, HDC tile, int left, int top, int columns, int rows)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            BitBlt(target, left + 8 * column, top + 8 * row, 8, 8, tile, 0, 0, SRCCOPY);
}

void DrawIntroScreen(HDC hdc)
{
    OffscreenBitmap surface(hdc, SCREEN_WIDTH, SCREEN_HEIGHT);
    HDC tile = CreateCompatibleDC(surface.Dc());
    HGDIOBJ old = SelectObject(tile, hbmDotPattern);
    TileArea(surface.Dc(), tile, 0, 0, SCREEN_WIDTH / 8, SCREEN_HEIGHT / 8);
    SelectObject(tile, hbmDotPatternShadow);
    TileArea(surface.Dc(), tile, 576, 128, 1, 45);  // right shadow
    TileArea(surface.Dc(), tile, 224, 480, 44, 1);  // bottom shadow
    DrawBitmapAt(surface.Dc(), "IntroBackGrd", INTRO_PANEL_LEFT, INTRO_PANEL_TOP);
    DrawIntroPictures(surface.Dc(), INTRO_PANEL_LEFT, INTRO_PANEL_TOP);
    surface.BlitTo(hdc, 0, 0);
    SelectObject(tile, old);
    DeleteDC(tile);
}

void DrawIntroPictures(HDC hdc, int x, int y)
{
    HBITMAP title = LoadBitmapA(hInst, "IntroScr");
    HBITMAP maker = LoadBitmapA(hInst, "CopyRight");
    SIZE titleSize = BitmapSize(title);
    SIZE makerSize = BitmapSize(maker);
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, title);
    BitBlt(hdc, x + 14, y + 14, titleSize.cx, titleSize.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, maker);
    BitBlt(hdc, x + 19, y + 234, makerSize.cx, makerSize.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(title);
    DeleteObject(maker);
}
