// The pacing both page animations (fill and clear) share: each step shown waits for the
// next clock tick, a looped sound takes over once the animation has run for more than
// 450 ms, and one message is handled at a time.
#pragma once

#include "win32.h"

struct AnimationPace {
    DWORD start;      // tick count when the animation began
    DWORD lastShown;  // tick count of the last step shown
    bool loopStarted;
    int loopSound;
};

AnimationPace StartAnimationPace(int loopSound);  // reads the tick count once
// Busy-waits for the tick count to change, starts the loop if its time has come, and
// draws the page on the main window.
void ShowAnimationStep(AnimationPace& pace);
void EndAnimation(const AnimationPace& pace);  // the last drawing; stops a started loop

void DrawPageOnMainWindow();
// Handles at most one waiting message of the thread. Returns false when that message
// ended the page: the main window was destroyed (a close request reaches it even during
// a fill or a clear) and the page buffers were released, so the animation must stop.
bool DispatchOneMessage();
