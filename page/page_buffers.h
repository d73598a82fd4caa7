// The shared page record (file header, info header with its colour table) and the three
// fixed page buffers, with the zero-filling allocator they come from (module Gmem).
// The page is 660 x 460, one palette index per byte, rows bottom-up, stride 660.
#pragma once

#include "win32.h"

#define PAGE_WIDTH 660
#define PAGE_HEIGHT 460
#define PAGE_BYTES (PAGE_WIDTH * PAGE_HEIGHT)                        // 303600: lpDib, lpDibClear
#define PRINT_BUFFER_BYTES ((PAGE_HEIGHT + 8) * (PAGE_WIDTH + 8))    // 312624: lpDibPrint

#define LINE_INDEX 0           // the black outlines; fills stop here, clears keep it
#define BLANK_INDEX 225        // unpainted or cleared, light grey on screen
#define PRINT_WHITE_INDEX 56   // what blank pixels become in print

// The info header and its 256-entry colour table, byte for byte as in a page file.
// Laid out like BITMAPINFO, so it is passed to the DIB calls as one.
typedef struct tagPAGEINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
} PAGEINFO;
static_assert(sizeof(PAGEINFO) == 1064, "the page info is 1064 bytes");

extern BITMAPFILEHEADER pageFileHeader;  // bfReserved1 is pageCleared (page/page_file.h)
extern PAGEINFO pageInfo;

extern BYTE* lpDib;       // the page pixels
extern BYTE* lpDibClear;  // page-sized scratch: clear marks, the rotated page for print
extern BYTE* lpDibPrint;  // rotated page with a 4-pixel margin of index 0, for print

// Returns non-zero when the failed allocation of size bytes is to be tried again.
typedef int (*OutOfMemoryHandler)(SIZE_T size);

LPVOID GmemAlloc(SIZE_T size);  // zero-filled and locked for its life; null on failure
void GmemFree(LPVOID pointer);  // null is ignored
OutOfMemoryHandler SetOutOfMemoryHandler(OutOfMemoryHandler handler);  // returns the old one
int AskRetryOnLowMemory(SIZE_T size);  // Retry/Cancel box; non-zero for Retry

bool AllocatePageBuffers();  // true when all three buffers exist
void ReleasePageBuffers();
