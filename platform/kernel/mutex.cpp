// Implements: CreateMutexA, ReleaseMutex. A named mutex is a lock file in the instance
// directory: every open handle holds a shared lock on it, and the first one held an
// exclusive lock first, which is how a later CreateMutexA (in this or another process)
// learns that the name exists (ERROR_ALREADY_EXISTS). The name goes away with the last
// handle, also when a process dies. Ownership is counted per thread; nothing waits.
#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "kernel/handle_table.h"
#include "kernel/instance_directory.h"

namespace kernel {
namespace {

struct Mutex : KernelObject {
    int fd = -1;
    std::mutex state;
    std::thread::id owner;
    unsigned count = 0;
    ~Mutex() override {
        if (fd >= 0) close(fd);
    }
};

bool lock_name(int fd, short type, bool wait) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0;
}

// Opens the name's lock file and holds it; sets `existed` when another handle held it.
bool hold_name(Mutex& mutex, const std::string& name, bool& existed) {
    std::string directory = instance_directory();
    if (directory.empty()) return false;
    std::string path = directory + "/mutex-" + file_name_for(name);
    mutex.fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (mutex.fd < 0) return false;
    existed = !lock_name(mutex.fd, F_WRLCK, false);
    // Exclusive to shared is one atomic step; after a failed try, wait for the
    // creator's own step to finish.
    return lock_name(mutex.fd, F_RDLCK, true);
}

}  // namespace
}  // namespace kernel

using namespace kernel;

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
    auto mutex = std::make_shared<Mutex>();
    bool existed = false;
    if (lpName && *lpName && !hold_name(*mutex, lpName, existed)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // An existing mutex is opened, not taken: the creator may still own it.
    if (bInitialOwner && !existed) {
        mutex->owner = std::this_thread::get_id();
        mutex->count = 1;
    }
    HANDLE handle = as_handle(add_handle(std::move(mutex)));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL WINAPI ReleaseMutex(HANDLE hMutex) {
    auto mutex = find_handle_as<Mutex>(handle_value(hMutex));
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(mutex->state);
    if (mutex->count == 0 || mutex->owner != std::this_thread::get_id()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--mutex->count == 0) mutex->owner = {};
    return TRUE;
}
