// PointQueue: first in, first out, over more points than one block of storage holds.
#include <gtest/gtest.h>

#include "page/point_queue.h"

namespace {

TEST(PointQueue, a_new_queue_holds_exactly_its_seed) {
    PointQueue queue(POINT{-3, 460});
    ASSERT_FALSE(queue.IsEmpty());
    EXPECT_EQ(queue.Front().x, -3);
    EXPECT_EQ(queue.Front().y, 460);
    queue.Pop();
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(PointQueue, points_come_out_in_the_order_they_went_in) {
    // Two pushes per pop, as in a spreading fill, then drained: far more points than
    // one storage block, with the queue growing and shrinking.
    PointQueue queue(POINT{0, 0});
    int nextIn = 1;
    int nextOut = 0;
    for (int round = 0; round < 20000; ++round) {
        queue.Push(POINT{nextIn, -nextIn});
        ++nextIn;
        if (round % 3 != 2) {
            queue.Push(POINT{nextIn, -nextIn});
            ++nextIn;
        }
        ASSERT_EQ(queue.Front().x, nextOut);
        ASSERT_EQ(queue.Front().y, -nextOut);
        queue.Pop();
        ++nextOut;
    }
    while (!queue.IsEmpty()) {
        ASSERT_EQ(queue.Front().x, nextOut++);
        queue.Pop();
    }
    EXPECT_EQ(nextOut, nextIn);
}

TEST(PointQueue, pop_on_an_empty_queue_does_nothing) {
    PointQueue queue(POINT{1, 2});
    queue.Pop();
    queue.Pop();
    EXPECT_TRUE(queue.IsEmpty());
    queue.Push(POINT{5, 6});
    ASSERT_FALSE(queue.IsEmpty());
    EXPECT_EQ(queue.Front().x, 5);
    queue.Pop();
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
