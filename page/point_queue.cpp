// The point queue keeps its points in a std::deque: blocks of points instead of one heap
// allocation per point (bench/page measures both; the blocks are the faster).
#include "page/point_queue.h"

PointQueue::PointQueue(POINT seed)
{
    points.push_back(seed);
}

void PointQueue::Pop()
{
    if (!points.empty())
        points.pop_front();
}
