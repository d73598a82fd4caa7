// Implements: GlobalAlloc (GMEM_FIXED, GMEM_MOVEABLE, GMEM_ZEROINIT), GlobalLock,
// GlobalUnlock, GlobalFree, GlobalHandle, GlobalSize. Memory never moves; a moveable
// block's handle is distinct from its address, as on the platform, and counts locks.
// Unknown handles fail with ERROR_INVALID_HANDLE and change nothing. A test host can
// make allocations fail (kernel/failure_injection.h).
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "kernel/failure_injection.h"
#include "win32.h"

namespace {

struct Block {
    void* data = nullptr;
    SIZE_T size = 0;
    bool moveable = false;
    unsigned locks = 0;
};

struct Heap {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, Block*> by_handle;
    std::unordered_map<const void*, HGLOBAL> by_address;
};

Heap& heap() {
    static Heap& instance = *new Heap;  // never destroyed: threads and static objects use it at exit
    return instance;
}

// The block of a handle; the caller holds the heap's lock.
Block* find_block(Heap& h, HGLOBAL handle) {
    auto it = h.by_handle.find(handle);
    if (it == h.by_handle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    if (uFlags & ~UINT(GMEM_MOVEABLE | GMEM_ZEROINIT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    constexpr SIZE_T largest_block = SIZE_T(1) << 40;  // beyond any machine's memory
    SIZE_T bytes = dwBytes ? dwBytes : 1;
    bool refused = bytes > largest_block || kernel::should_fail_allocation(dwBytes);  // the host may force it
    void* data = refused ? nullptr : (uFlags & GMEM_ZEROINIT) ? calloc(1, bytes) : malloc(bytes);
    if (!data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* block = new Block{data, dwBytes, bool(uFlags & GMEM_MOVEABLE), 0};
    HGLOBAL handle = block->moveable ? HGLOBAL(block) : HGLOBAL(data);
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    h.by_handle[handle] = block;
    h.by_address[data] = handle;
    return handle;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    Block* block = find_block(h, hMem);
    if (!block) return nullptr;
    if (block->moveable) ++block->locks;
    return block->data;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    Block* block = find_block(h, hMem);
    if (!block) return FALSE;
    if (block->locks == 0) {
        SetLastError(block->moveable ? ERROR_NOT_LOCKED : ERROR_SUCCESS);
        return FALSE;
    }
    --block->locks;
    if (block->locks == 0) SetLastError(ERROR_SUCCESS);
    return block->locks > 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    Block* block = find_block(h, hMem);
    if (!block) return hMem;
    h.by_address.erase(block->data);
    h.by_handle.erase(hMem);
    free(block->data);
    delete block;
    return nullptr;
}

HGLOBAL WINAPI GlobalHandle(LPCVOID pMem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    auto it = h.by_address.find(pMem);
    if (it == h.by_address.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
    Heap& h = heap();
    std::lock_guard lock(h.mutex);
    Block* block = find_block(h, hMem);
    return block ? block->size : 0;
}
