// Handles of the graphics layer (GDI objects, DCs, icons and cursors): values from one
// counter that are never reused, so a stale handle is refused even after its memory
// has been given to a new object. Small values are left free (system colour brushes).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace gdi {

inline uintptr_t next_handle_value = 0x10000;

template <typename T>
class HandleTable {
public:
    void* add(std::unique_ptr<T> object) {
        void* handle = reinterpret_cast<void*>(next_handle_value);
        next_handle_value += 4;
        objects_.emplace(handle, std::move(object));
        return handle;
    }
    T* find(const void* handle) const {
        auto it = objects_.find(handle);
        return it == objects_.end() ? nullptr : it->second.get();
    }
    void remove(const void* handle) { objects_.erase(handle); }

private:
    std::unordered_map<const void*, std::unique_ptr<T>> objects_;
};

}  // namespace gdi
