// The entry point: the program-wide objects in their construction order, the
// single-instance check, the main window and what start-up loads, the message loop,
// and the clean-up that WM_DESTROY runs.
#include "shell/app.h"

#include "audio/effects.h"
#include "audio/midi_player.h"
#include "audio/music_controller.h"
#include "audio/no_repeat_picker.h"
#include "audio/random_source.h"
#include "page/page_buffers.h"
#include "page/page_file.h"
#include "page/palette.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "ui/button_faces.h"
#include "ui/dialog_template.h"
#include "ui/fonts.h"

// NOTE: the order of these definitions is their construction order; those with a
// destructor are destroyed in reverse order after WinMain returns.
NoRepeatPicker noRepeatPicker;
FontSet arialFonts("arial");
FontSet arialBoldFonts("arial bold");
SingleInstanceGuard singleInstanceGuard;
MusicController musicController;
MidiPlayer midiPlayer;
RandomSource randomSource;

HINSTANCE hInst = nullptr;
HWND hwndMain = nullptr;
HWND* hGlobal = nullptr;
HCURSOR arrowCursor = nullptr;
HCURSOR editCursor = nullptr;
HCURSOR waitCursor = nullptr;
HCURSOR currentCursor = nullptr;
HBRUSH nullBrush = nullptr;
HBITMAP hbmTopBottomBorder = nullptr;
HBITMAP hbmLeftRightBorder = nullptr;
HBITMAP hbmDotPattern = nullptr;
HBITMAP hbmDotPatternShadow = nullptr;
HBITMAP hbmTitles = nullptr;

const char* const mainClassName = "VAZOZIZODEVIV1";

void MapSharedSection()
{
    static HWND localSlot = nullptr;
    hGlobal = static_cast<HWND*>(GetSharedSection(".shr", sizeof(HWND)));
    if (hGlobal == nullptr)
        hGlobal = &localSlot;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    MapSharedSection();
    char mutexName[64];
    BuildMutexName(mutexName, sizeof mutexName);
    if (!singleInstanceGuard.Acquire(mutexName))
        return 0;
    RegisterMainClass(hInstance);
    if (!InitInstance(hInstance, nCmdShow))
        return 0;
    musicController.Start(songNames);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Only Quit stops the music; every other way out (a close from the system, Cancel in
    // the assertion box, no page at all) would leave the sequencer running on into the
    // destruction of the objects it uses.
    midiPlayer.Pause();
    musicController.Stop();
    // A loop ended by a quit message alone, or after giving up for want of pages, leaves
    // the window standing; destroying it releases what start-up took before the exit.
    if (IsWindow(hwndMain))
        DestroyWindow(hwndMain);
    return static_cast<int>(msg.wParam);
}

void RegisterMainClass(HINSTANCE hInstance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_BYTEALIGNCLIENT;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = hInstance;
    windowClass.hIcon = LoadIconA(hInstance, "MellowtintIcon");
    windowClass.lpszClassName = mainClassName;
    RegisterClassA(&windowClass);
}

BOOL InitInstance(HINSTANCE hInstance, int nCmdShow)
{
    hInst = hInstance;
    HWND hwnd = CreateWindowExA(0, mainClassName, "Mellowtint", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                hInstance, nullptr);
    if (hwnd == nullptr)
        return FALSE;
    *hGlobal = hwnd;
    hwndMain = hwnd;
    SetFullScreenMode();

    SetOutOfMemoryHandler(AskRetryOnLowMemory);
    if (!AllocatePageBuffers()) {
        // Give the display back at once rather than at process end.
        RestoreScreenMode();
        return FALSE;
    }
    RecoverPageLeftovers();
    InitDialogTables();
    hbmTopBottomBorder = LoadBitmapA(hInst, "TopBottomBorder");
    hbmLeftRightBorder = LoadBitmapA(hInst, "LeftRightBorder");
    hbmDotPattern = LoadBitmapA(hInst, "DotPattern");
    hbmDotPatternShadow = LoadBitmapA(hInst, "DotPatternShadow");
    hbmTitles = LoadBitmapA(hInst, "Titles");
    LoadEffects(hInst);

    if (SetTimer(hwndMain, 1, 50, nullptr) == 0) {
        LPSTR text = LoadText(2, 0);
        LPSTR caption = LoadText(1, 1);
        MessageBoxA(hwndMain, text, caption, MB_OK | MB_ICONEXCLAMATION);
        CleanUpAndQuit(hwndMain);
        return FALSE;
    }
    ShowWindow(hwndMain, nCmdShow);
    return TRUE;
}

LRESULT OnCreate()
{
    SetUpPalette();
    arrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    editCursor = LoadCursorA(hInst, "EditCursor");
    waitCursor = LoadCursorA(nullptr, IDC_WAIT);
    currentCursor = arrowCursor;
    nullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    return 0;
}

LRESULT CleanUpAndQuit(HWND hwnd)
{
    if (editCursor != nullptr) {
        DestroyCursor(editCursor);
        if (currentCursor == editCursor)
            currentCursor = arrowCursor;
        editCursor = nullptr;
    }
    KillTimer(hwnd, 1);
    if (hbmDotPattern != nullptr) {
        DeleteObject(hbmDotPattern);
        hbmDotPattern = nullptr;
    }
    DeleteButtonBitmaps();
    ReleasePageBuffers();
    RestoreScreenMode();
    PostQuitMessage(0);
    return 0;
}
