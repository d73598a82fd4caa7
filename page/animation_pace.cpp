// The pace of the page animations: the wait for the next clock tick before each step
// shown, the hand-over to the looped sound after 450 ms, the page drawn on the main
// window, and one message handled at a time.
#include "page/animation_pace.h"

#include "audio/effects.h"
#include "page/page_buffers.h"
#include "shell/app.h"
#include "ui/screen.h"

namespace {

constexpr DWORD LOOP_AFTER_MS = 450;

}  // namespace

AnimationPace StartAnimationPace(int loopSound)
{
    const DWORD now = GetTickCount();
    return AnimationPace{now, now, false, loopSound};
}

void ShowAnimationStep(AnimationPace& pace)
{
    DWORD now = GetTickCount();
    while (now == pace.lastShown)
        now = GetTickCount();
    pace.lastShown = now;
    if (!pace.loopStarted && now - pace.start > LOOP_AFTER_MS) {
        PlayEffectLooped(pace.loopSound);
        pace.loopStarted = true;
    }
    DrawPageOnMainWindow();
}

void EndAnimation(const AnimationPace& pace)
{
    DrawPageOnMainWindow();
    if (pace.loopStarted)
        StopEffects();
}

void DrawPageOnMainWindow()
{
    HDC hdc = GetDC(hwndMain);
    DrawPage(hdc);
    ReleaseDC(hwndMain, hdc);
}

bool DispatchOneMessage()
{
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return lpDib != nullptr;
}
