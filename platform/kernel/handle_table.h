// Kernel object handles: files and mutexes share one table, so CloseHandle works on
// both and a stale or foreign handle is recognised. Handle values are never reused.
#pragma once

#include <memory>

#include "win32.h"

namespace kernel {

struct KernelObject {
    virtual ~KernelObject() = default;
};

// Registers the object and returns its handle value (a small positive number).
intptr_t add_handle(std::shared_ptr<KernelObject> object);
// The object of a handle, or null when the handle is unknown or already closed.
std::shared_ptr<KernelObject> find_handle(intptr_t handle);
// Removes the handle; false when it was not open.
bool remove_handle(intptr_t handle);

template <typename T>
std::shared_ptr<T> find_handle_as(intptr_t handle) {
    return std::dynamic_pointer_cast<T>(find_handle(handle));
}

inline intptr_t handle_value(HANDLE handle) { return reinterpret_cast<intptr_t>(handle); }
inline HANDLE as_handle(intptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace kernel
