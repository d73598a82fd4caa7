// Asking the processor to fetch rows of a rectangle into its cache ahead of their use.
// After the thread sleeps until the next tick, the memory a present or a page copy
// touches is cold, and each row of a rectangle lies on another page: fetched one miss at
// a time, the misses add up; asked for together, they overlap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kernel {

enum class Fetch { ToRead, ToWrite };

// `rows` rows of `row_bytes` bytes each, the first at `first`, each next `pitch` bytes on.
inline void prefetch_rows(const void* first, ptrdiff_t pitch, int rows, size_t row_bytes, Fetch fetch) {
    constexpr size_t line = 64;
    const auto* row = static_cast<const uint8_t*>(first);
    for (int y = 0; y < rows; ++y, row += pitch) {
        for (size_t at = 0; at < row_bytes; at += line) {
            if (fetch == Fetch::ToWrite) __builtin_prefetch(row + at, 1);
            else __builtin_prefetch(row + at, 0);
        }
        if (fetch == Fetch::ToWrite) __builtin_prefetch(row + row_bytes - 1, 1);
        else __builtin_prefetch(row + row_bytes - 1, 0);
    }
}

}  // namespace kernel
