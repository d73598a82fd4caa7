// Global memory: fixed and moveable blocks, zero filling, lock counts, handles from
// addresses, and handles that were never allocated or already freed.
#include <gtest/gtest.h>

#include <cstring>

#include "win32.h"

namespace {

// Each test allocates blocks, passes the handle or the address through the other Global calls, and
// frees what it took. A moveable block is reached by locking its handle, while a fixed block's
// handle already is the address. Return values are checked together with the last error, since
// GlobalUnlock returns FALSE both for a final unlock and for a block that was not locked.
TEST(GlobalMemory, a_moveable_block_has_its_own_handle_and_counts_its_locks) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 303600);
    ASSERT_NE(handle, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(handle));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(static_cast<void*>(bytes), handle);
    EXPECT_EQ(GlobalHandle(bytes), handle);
    EXPECT_EQ(GlobalSize(handle), 303600u);
    // A stride of 997 samples 305 bytes, from offset 0 to 303088, instead of reading all 303600.
    for (size_t i = 0; i < 303600; i += 997) ASSERT_EQ(bytes[i], 0) << i;
    memset(bytes, 0xAB, 303600);
    EXPECT_EQ(GlobalLock(handle), bytes) << "a second lock gives the same memory";
    EXPECT_TRUE(GlobalUnlock(handle)) << "still locked once";
    // The odd value planted here shows that GlobalUnlock itself resets the last error; otherwise
    // 12345 would still be read below.
    SetLastError(12345);
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS)) << "now unlocked, which is not an error";
    EXPECT_FALSE(GlobalUnlock(handle));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(handle), nullptr);
}

TEST(GlobalMemory, a_fixed_block_is_its_own_address) {
    HGLOBAL handle = GlobalAlloc(GPTR, 64);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GlobalLock(handle), handle);
    EXPECT_EQ(GlobalHandle(handle), handle);
    EXPECT_EQ(static_cast<unsigned char*>(handle)[63], 0);
    EXPECT_EQ(GlobalFree(handle), nullptr);
}

TEST(GlobalMemory, unknown_and_freed_handles_fail_and_change_nothing) {
    HGLOBAL kept = GlobalAlloc(GHND, 16);
    HGLOBAL freed = GlobalAlloc(GHND, 16);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    int local = 0;
    // The last error is read straight after GlobalLock, before the other failing calls can replace
    // it.
    for (HGLOBAL bad : {HGLOBAL(nullptr), freed, HGLOBAL(&local)}) {
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFree(bad), bad) << "a failed free returns the handle";
    }
    EXPECT_EQ(GlobalHandle(&local), nullptr);
    EXPECT_EQ(GlobalSize(kept), 16u);
    EXPECT_EQ(GlobalAlloc(0x8000, 16), nullptr) << "unknown flags";
    // Half of the SIZE_T range is more than can be allocated, so the flags are valid and only the
    // size fails.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_T(-1) / 2), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    GlobalFree(kept);
}

}  // namespace
