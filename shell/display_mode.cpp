// The display mode: 800 x 600 x 32 through DirectDraw, given back at shutdown. Failures
// are only logged; the program then runs in its 800 x 600 window in the mode it found.
#include "shell/app.h"
#include "shell/diagnostics.h"

LPDIRECTDRAW directDraw = nullptr;

bool SetFullScreenMode()
{
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) != DD_OK) {
        directDraw = nullptr;
        LogMessage("DirectDrawCreateEx");
        return false;
    }
    if (directDraw->SetCooperativeLevel(hwndMain, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE) != DD_OK) {
        LogMessage("SetCooperativeLevel");
        return false;
    }
    if (directDraw->SetDisplayMode(800, 600, 32) != DD_OK) {
        LogMessage("SetDisplayMode");
        return false;
    }
    return true;
}

void RestoreScreenMode()
{
    if (directDraw == nullptr)
        return;
    directDraw->RestoreDisplayMode();
    directDraw->Release();
    directDraw = nullptr;
}
