// Composition of the two screens (colouring and intro) and the pieces that partial
// refreshes draw straight on a window DC: the page, the title strip, the frame.
// The geometry is fixed in window pixels of the 800 x 600 screen.
#pragma once

#include "win32.h"

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr int FRAME_WIDTH = 70;  // width of each frame strip
constexpr int PAGE_LEFT = 70;    // page origin on the colouring screen
constexpr int PAGE_TOP = 70;
constexpr int PAGE_RIGHT = 730;  // exclusive
constexpr int PAGE_BOTTOM = 530;
constexpr int TITLE_LEFT = 330;
constexpr int TITLE_TOP = 561;
constexpr int TITLE_WIDTH = 140;
constexpr int TITLE_HEIGHT = 10;
constexpr int INTRO_PANEL_LEFT = 216;
constexpr int INTRO_PANEL_TOP = 120;

// Draws the page image 1:1 at (70, 70); false (nothing drawn) while lpDib is null.
bool DrawPage(HDC hdc);
// Draws the title of page `page` (0-5) into the title strip.
void DrawTitleStrip(HDC hdc, int page);
// Draws the four frame strips.
void DrawBorder(HDC hdc);
// Copies w x h from (sx, sy) of the bitmap to (x, y) of the target, through a memory DC
// compatible with the target. The bitmap stays selected nowhere afterwards.
void CopyFromBitmap(HDC target, HBITMAP bitmap, int x, int y, int w, int h, int sx, int sy);
// Loads the named bitmap, copies it whole to (x, y) and frees it again.
bool DrawBitmapAt(HDC hdc, LPCSTR name, int x, int y);
void PaintColouringScreen(HDC hdc);
void DrawIntroScreen(HDC hdc);
// Draws the title and maker pictures relative to the intro panel origin (x, y).
void DrawIntroPictures(HDC hdc, int x, int y);
