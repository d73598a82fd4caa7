// The table behind kernel handles (see handle_table.h) and CloseHandle.
#include "kernel/handle_table.h"

#include <map>
#include <mutex>

namespace kernel {
namespace {

struct Table {
    std::mutex mutex;
    std::map<intptr_t, std::shared_ptr<KernelObject>> objects;
    intptr_t next = 4;  // multiples of 4, like the platform's handle values
};

// Never destroyed: static objects of the program close their handles at exit.
Table& table() {
    static Table& instance = *new Table;
    return instance;
}

}  // namespace

intptr_t add_handle(std::shared_ptr<KernelObject> object) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    intptr_t handle = t.next;
    t.next += 4;
    t.objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<KernelObject> find_handle(intptr_t handle) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(handle);
    return it == t.objects.end() ? nullptr : it->second;
}

bool remove_handle(intptr_t handle) {
    std::shared_ptr<KernelObject> closing;  // destroyed outside the lock
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(handle);
    if (it == t.objects.end()) return false;
    closing = std::move(it->second);
    t.objects.erase(it);
    return true;
}

}  // namespace kernel

BOOL WINAPI CloseHandle(HANDLE hObject) {
    if (!kernel::remove_handle(kernel::handle_value(hObject))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
