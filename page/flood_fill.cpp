// The flood fill: breadth-first over the 4-connected pixels of lpDib, a neighbour being
// coloured as it is queued. The page is redrawn every 2501 points, each redraw waiting
// for the next clock tick, and one waiting message is handled after every point.
#include "page/flood_fill.h"

#include "audio/effects.h"
#include "audio/no_repeat_picker.h"
#include "page/animation_pace.h"
#include "page/page_buffers.h"
#include "page/point_queue.h"

namespace {

constexpr int POINTS_PER_REDRAW = 2501;

void TakeNeighbour(PointQueue& queue, int x, int y, int width, int height, BYTE colour)
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    BYTE& pixel = lpDib[(height - 1 - y) * width + x];
    if (pixel == LINE_INDEX || pixel == colour)
        return;
    queue.Push(POINT{x, y});
    pixel = colour;
}

}  // namespace

void FloodFill(int x, int y, int colour)
{
    PlayEffect(noRepeatPicker.Pick(SOUND_FILL_FIRST, SOUND_FILL_LAST));
    AnimationPace pace = StartAnimationPace(SOUND_FILL_LOOP);
    int processed = 0;
    const int width = pageInfo.bmiHeader.biWidth;
    const int height = pageInfo.bmiHeader.biHeight;
    PointQueue queue(POINT{x, y});  // the seed is coloured when a neighbour reaches it
    while (!queue.IsEmpty()) {
        const POINT p = queue.Front();
        TakeNeighbour(queue, p.x, p.y - 1, width, height, BYTE(colour));
        TakeNeighbour(queue, p.x, p.y + 1, width, height, BYTE(colour));
        TakeNeighbour(queue, p.x - 1, p.y, width, height, BYTE(colour));
        TakeNeighbour(queue, p.x + 1, p.y, width, height, BYTE(colour));
        queue.Pop();
        // Only redraws may start the loop: a fill that never redraws keeps its opening sound.
        if (++processed >= POINTS_PER_REDRAW) {
            processed = 0;
            ShowAnimationStep(pace);
        }
        if (!DispatchOneMessage())
            break;
    }
    EndAnimation(pace);
}
