// Program-wide values of the application shell and the start-up and shutdown routines.
// Everything here runs on the user-interface thread; other modules read these values.
#pragma once

#include "win32.h"

extern HINSTANCE hInst;
extern HWND hwndMain;
// Points at the window handle in the section shared by every running copy of the
// program (falls back to a process-local slot when no shared memory can be had).
// Set by MapSharedSection, at the very start of WinMain.
extern HWND* hGlobal;
extern LPDIRECTDRAW directDraw;

extern HCURSOR arrowCursor;
extern HCURSOR editCursor;
extern HCURSOR waitCursor;
extern HCURSOR currentCursor;
extern HBRUSH nullBrush;

// The five bitmaps loaded at start-up and held for the whole run.
extern HBITMAP hbmTopBottomBorder;
extern HBITMAP hbmLeftRightBorder;
extern HBITMAP hbmDotPattern;
extern HBITMAP hbmDotPatternShadow;
extern HBITMAP hbmTitles;

extern const char* const mainClassName;  // "VAZOZIZODEVIV1"

void MapSharedSection();
void RegisterMainClass(HINSTANCE hInstance);
BOOL InitInstance(HINSTANCE hInstance, int nCmdShow);
bool SetFullScreenMode();
void RestoreScreenMode();
LRESULT OnCreate();
LRESULT CleanUpAndQuit(HWND hwnd);
