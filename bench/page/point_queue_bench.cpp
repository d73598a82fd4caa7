// PointQueue storage: the queue's blocks of points (std::deque) against one heap
// allocation per point, both driven by the breadth-first walk of a full-page fill.
#include <benchmark/benchmark.h>

#include <vector>

#include "page/page_buffers.h"
#include "page/point_queue.h"

namespace {

// The other way to store the points: a singly linked list, one node per point.
struct ListPointQueue {
    struct Node {
        POINT point;
        Node* next;
    };
    explicit ListPointQueue(POINT seed) { Push(seed); }
    ~ListPointQueue()
    {
        while (!IsEmpty())
            Pop();
    }
    bool IsEmpty() const { return head == nullptr; }
    POINT Front() const { return head->point; }
    void Push(POINT point)
    {
        Node* node = new Node{point, nullptr};
        (tail ? tail->next : head) = node;
        tail = node;
    }
    void Pop()
    {
        if (!head)
            return;
        Node* node = head;
        head = node->next;
        if (!head)
            tail = nullptr;
        delete node;
    }
    Node* head = nullptr;
    Node* tail = nullptr;
};

// The fill's access pattern on a blank page: four neighbour tests per point, a taken
// neighbour queued and marked at once. Returns the number of points processed.
template <typename Queue>
long WalkPage(std::vector<BYTE>& page, BYTE mark)
{
    long processed = 0;
    Queue queue(POINT{PAGE_WIDTH / 2, PAGE_HEIGHT / 2});
    auto take = [&](int x, int y) {
        if (x < 0 || x >= PAGE_WIDTH || y < 0 || y >= PAGE_HEIGHT)
            return;
        BYTE& pixel = page[size_t(y) * PAGE_WIDTH + x];
        if (pixel == mark)
            return;
        queue.Push(POINT{x, y});
        pixel = mark;
    };
    while (!queue.IsEmpty()) {
        POINT p = queue.Front();
        take(p.x, p.y - 1);
        take(p.x, p.y + 1);
        take(p.x - 1, p.y);
        take(p.x + 1, p.y);
        queue.Pop();
        ++processed;
    }
    return processed;
}

template <typename Queue>
void BM_FullPageWalk(benchmark::State& state)
{
    std::vector<BYTE> page(PAGE_BYTES, BLANK_INDEX);
    BYTE mark = 1;
    long points = 0;
    for (auto _ : state) {
        points += WalkPage<Queue>(page, mark);
        mark = mark == 1 ? 2 : 1;
    }
    state.SetItemsProcessed(points);
}

}  // namespace

BENCHMARK(BM_FullPageWalk<PointQueue>)->Name("PointQueue/blocks(std::deque)")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPageWalk<ListPointQueue>)->Name("PointQueue/node_per_point")->Unit(benchmark::kMillisecond);
