// Strings of the string table, stored as on the platform: blocks of 16 counted UTF-16
// strings, block n holding ids 16(n-1) to 16n-1. Characters beyond Latin-1 become '?'.
// Implements: LoadStringA.
#include <cstring>

#include "resources/resource.h"

int WINAPI LoadStringA(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) return 0;
    lpBuffer[0] = '\0';
    const resources::Entry* block = resources::find(RT_STRING, MAKEINTRESOURCEA((uID >> 4) + 1));
    if (!block) return 0;
    const unsigned char* p = resources::data_of(*block);
    const unsigned char* end = p + block->size;
    auto word = [](const unsigned char* at) { return unsigned(at[0] | (at[1] << 8)); };
    for (unsigned i = 0; i < (uID & 15); ++i) {
        if (end - p < 2) return 0;
        size_t skip = 2 + 2 * size_t(word(p));
        if (size_t(end - p) < skip) return 0;
        p += skip;
    }
    if (end - p < 2) return 0;
    unsigned length = word(p);
    p += 2;
    if (size_t(end - p) < 2 * size_t(length)) return 0;
    int count = 0;
    for (; count < int(length) && count < cchBufferMax - 1; ++count) {
        unsigned c = word(p + 2 * count);
        lpBuffer[count] = char(c < 256 ? c : '?');
    }
    lpBuffer[count] = '\0';
    return count;
}
