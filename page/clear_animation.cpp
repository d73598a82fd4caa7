// The clear: a breadth-first walk over every page pixel from the centre, ignoring the
// outlines, that blanks each non-line pixel it reaches. lpDibClear holds the visit marks
// (1 not yet, 225 visited). A frame ends once the walk is six steps further down and
// right than at the end of the last one; each frame waits for the next clock tick.
#include "page/clear_animation.h"

#include <cstring>

#include "audio/effects.h"
#include "page/animation_pace.h"
#include "page/page_buffers.h"
#include "page/point_queue.h"

namespace {

constexpr int CENTRE_X = 330;
constexpr int CENTRE_Y = 230;
constexpr int STEPS_PER_FRAME = 6;
constexpr BYTE NOT_VISITED = 1;
constexpr BYTE VISITED = 225;

void Visit(PointQueue& queue, int x, int y, int width, int height)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    const int offset = (height - 1 - y) * width + x;
    if (lpDibClear[offset] == VISITED)
        return;
    queue.Push(POINT{x, y});
    lpDibClear[offset] = VISITED;
    if (lpDib[offset] != LINE_INDEX)
        lpDib[offset] = BLANK_INDEX;
}

}  // namespace

void ClearAnimation()
{
    const int width = pageInfo.bmiHeader.biWidth;
    const int height = pageInfo.bmiHeader.biHeight;
    int cx = CENTRE_X;
    int cy = CENTRE_Y;
    memset(lpDibClear, NOT_VISITED, size_t(width) * height);
    PlayEffect(SOUND_CLEAR);
    AnimationPace pace = StartAnimationPace(SOUND_CLEAR_LOOP);
    int rx = cx;
    int ry = cy;
    PointQueue queue(POINT{CENTRE_X, CENTRE_Y});
    while (!queue.IsEmpty()) {
        while (!queue.IsEmpty() && cx + cy < rx + ry + STEPS_PER_FRAME) {
            const POINT p = queue.Front();
            cx = p.x;
            cy = p.y;
            Visit(queue, cx, cy - 1, width, height);
            Visit(queue, cx, cy + 1, width, height);
            Visit(queue, cx - 1, cy, width, height);
            Visit(queue, cx + 1, cy, width, height);
            queue.Pop();
        }
        rx = cx;
        ry = cy;
        ShowAnimationStep(pace);
        if (!DispatchOneMessage())
            break;
    }
    EndAnimation(pace);
}
