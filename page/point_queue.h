// First-in first-out queue of page points, the breadth-first order of the fill and the clear.
#pragma once

#include <deque>

#include "win32.h"

struct PointQueue {
    explicit PointQueue(POINT seed);  // a queue holding exactly the seed
    PointQueue(const PointQueue&) = delete;
    PointQueue& operator=(const PointQueue&) = delete;

    bool IsEmpty() const { return points.empty(); }
    POINT Front() const { return points.front(); }  // only on a non-empty queue
    void Push(POINT point) { points.push_back(point); }
    void Pop();  // nothing happens on an empty queue

private:
    std::deque<POINT> points;
};
