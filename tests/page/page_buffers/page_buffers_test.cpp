// Module Gmem: the three page buffers, the zero-filled allocation, and the retry rule of
// the out-of-memory handler with its Retry/Cancel box.
#include <gtest/gtest.h>

#include <cstdint>

#include "page/page_buffers.h"
#include "shell/app.h"
#include "tests/page/page_test_support.h"

namespace {

// More than any machine can give, so every attempt fails.
constexpr SIZE_T IMPOSSIBLE = SIZE_T(1) << 60;

// SetUp zeroes this count. The retry test zeroes it again for each case, because one test drives
// several allocations.
int handlerCalls;
// Yes answers CountingHandler still has to give. The post-decrement tests the old value: from 3 it
// answers yes at 3, 2 and 1, then no at 0, which makes four calls.
int retriesLeft;

int CountingHandler(SIZE_T size)
{
    EXPECT_EQ(size, IMPOSSIBLE);
    ++handlerCalls;
    return retriesLeft-- > 0;
}

// Allocates from inside the handler. The count goes up before the nested GmemAlloc, so a re-entry
// would show as a second call. The final 0 makes the outer allocation give up.
int HandlerThatFailsAgain(SIZE_T)
{
    ++handlerCalls;
    EXPECT_EQ(GmemAlloc(IMPOSSIBLE), nullptr);
    return 0;
}

class Gmem : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPageProgram();
        handlerCalls = 0;
        TakeShownMessageBoxes();
    }
    // The handler is global and would outlive the test, so a later failing allocation would still
    // call it.
    void TearDown() override { SetOutOfMemoryHandler(nullptr); }
};

TEST_F(Gmem, the_page_buffers_are_zero_filled_blocks_of_their_sizes_until_released) {
    ReleasePageBuffers();
    ASSERT_TRUE(AllocatePageBuffers());
    struct Buffer {
        BYTE* pointer;
        SIZE_T size;
    };
    // 303600 is 660 * 460, one byte for each pixel of the page.
    for (const Buffer& b : {Buffer{lpDib, 303600}, Buffer{lpDibClear, 303600}, Buffer{lpDibPrint, 312624}}) {
        ASSERT_NE(b.pointer, nullptr);
        EXPECT_EQ(GlobalSize(GlobalHandle(b.pointer)), b.size);
        for (SIZE_T i = 0; i < b.size; ++i)
            ASSERT_EQ(b.pointer[i], 0) << i;
    }
    // The handle has to be taken while lpDib still points at the block, since ReleasePageBuffers
    // sets the pointer to null.
    HGLOBAL dib = GlobalHandle(lpDib);
    ReleasePageBuffers();
    EXPECT_EQ(lpDib, nullptr);
    EXPECT_EQ(lpDibClear, nullptr);
    EXPECT_EQ(lpDibPrint, nullptr);
    EXPECT_EQ(GlobalSize(dib), 0u) << "the block is freed";
    GmemFree(nullptr);
    ReleasePageBuffers();  // releasing twice frees nothing twice
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
}

TEST_F(Gmem, a_failed_allocation_asks_the_handler_once_per_attempt) {
    struct Case {
        int retries;
    };
    for (const Case c : {Case{0}, Case{1}, Case{3}}) {
        handlerCalls = 0;
        retriesLeft = c.retries;
        // The setter returns the handler it replaces: null here because the round before removed
        // its own, and CountingHandler at the end of the round.
        EXPECT_EQ(SetOutOfMemoryHandler(CountingHandler), nullptr);
        EXPECT_EQ(GmemAlloc(IMPOSSIBLE), nullptr);
        EXPECT_EQ(handlerCalls, c.retries + 1);
        EXPECT_EQ(SetOutOfMemoryHandler(nullptr), CountingHandler);
    }
    // The count is compared with its value before the call, since the last round left it at 4.
    const int callsBefore = handlerCalls;
    EXPECT_EQ(GmemAlloc(IMPOSSIBLE), nullptr) << "without a handler the answer is no";
    EXPECT_EQ(handlerCalls, callsBefore);
}

TEST_F(Gmem, a_failure_inside_the_handler_does_not_ask_the_handler_again) {
    SetOutOfMemoryHandler(HandlerThatFailsAgain);
    EXPECT_EQ(GmemAlloc(IMPOSSIBLE), nullptr);
    EXPECT_EQ(handlerCalls, 1);
}

TEST_F(Gmem, the_low_memory_box_offers_retry_and_cancel) {
    struct Case {
        int answer;
        bool retry;
    };
    for (const Case c : {Case{IDRETRY, true}, Case{IDCANCEL, false}}) {
        AnswerMessageBoxes({c.answer});
        EXPECT_EQ(AskRetryOnLowMemory(100) != 0, c.retry);
        const std::vector<ShownBox> boxes = TakeShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "There is not enough memory to play this game.");
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].flags, unsigned(MB_RETRYCANCEL));
    }
}

TEST_F(Gmem, retry_in_the_low_memory_box_tries_the_allocation_again) {
    SetOutOfMemoryHandler(AskRetryOnLowMemory);
    // Two retries and a cancel make three failed attempts, so three boxes; the cancel is what ends
    // the loop.
    AnswerMessageBoxes({IDRETRY, IDRETRY, IDCANCEL});
    EXPECT_EQ(GmemAlloc(IMPOSSIBLE), nullptr);
    EXPECT_EQ(TakeShownMessageBoxes().size(), 3u);
}

}  // namespace
