// Module Gmem: the page record, the three page buffers and the allocator behind them.
// Every block is movable, zero-filled global memory, locked for the whole of its life;
// a failed allocation asks the installed handler whether to try again.
#include "page/page_buffers.h"

#include "shell/app.h"
#include "shell/diagnostics.h"

BITMAPFILEHEADER pageFileHeader;
PAGEINFO pageInfo;

BYTE* lpDib;
BYTE* lpDibClear;
BYTE* lpDibPrint;

namespace {

OutOfMemoryHandler outOfMemoryHandler;
int handlerNesting;  // keeps a failure inside the handler from asking the handler again

bool HandlerSaysRetry(SIZE_T size)
{
    if (!outOfMemoryHandler || handlerNesting != 0)
        return false;
    ++handlerNesting;
    int retry = outOfMemoryHandler(size);
    --handlerNesting;
    return retry != 0;
}

// One page buffer; a failure is reported as the check at that line of module Gmem.
bool AllocateBuffer(BYTE*& buffer, SIZE_T size, const char* name, unsigned line)
{
    buffer = static_cast<BYTE*>(GmemAlloc(size));
    if (!buffer)
        AssertFailed(name, "Gmem", line);
    return buffer != nullptr;
}

}  // namespace

LPVOID GmemAlloc(SIZE_T size)
{
    do {
        // A failed GlobalAlloc gives a null handle, and locking null gives null.
        LPVOID pointer = GlobalLock(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
        if (pointer)
            return pointer;
    } while (HandlerSaysRetry(size));
    return nullptr;
}

void GmemFree(LPVOID pointer)
{
    if (!pointer)
        return;
    HGLOBAL block = GlobalHandle(pointer);
    GlobalUnlock(block);
    GlobalFree(block);
}

OutOfMemoryHandler SetOutOfMemoryHandler(OutOfMemoryHandler handler)
{
    OutOfMemoryHandler previous = outOfMemoryHandler;
    outOfMemoryHandler = handler;
    return previous;
}

int AskRetryOnLowMemory(SIZE_T)
{
    return MessageBoxA(hwndMain, "There is not enough memory to play this game.", "Error", MB_RETRYCANCEL) ==
           IDRETRY;
}

bool AllocatePageBuffers()
{
    if (AllocateBuffer(lpDib, PAGE_BYTES, "lpDib", 20) && AllocateBuffer(lpDibClear, PAGE_BYTES, "lpDibClear", 26) &&
        AllocateBuffer(lpDibPrint, PRINT_BUFFER_BYTES, "lpDibPrint", 31))
        return true;
    ReleasePageBuffers();
    return false;
}

void ReleasePageBuffers()
{
    GmemFree(lpDib);
    GmemFree(lpDibClear);
    GmemFree(lpDibPrint);
    lpDib = nullptr;
    lpDibClear = nullptr;
    lpDibPrint = nullptr;
}
