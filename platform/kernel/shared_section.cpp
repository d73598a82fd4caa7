// Implements GetSharedSection: memory every running instance of the executable sees.
// A file in the instance directory, mapped shared; each mapping process holds a shared
// lock on it, and a process that finds no other holder clears it first, so the bytes
// start zeroed whenever no instance runs (also after a crash).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "kernel/instance_directory.h"
#include "win32.h"

namespace {

std::string executable_name() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "program";
    path[n] = 0;
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool set_lock(int fd, short type) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

void* map_section(const std::string& path, size_t size) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    bool alone = set_lock(fd, F_WRLCK);
    if ((alone && ftruncate(fd, 0) != 0) || ftruncate(fd, off_t(size)) != 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED || !set_lock(fd, F_RDLCK)) {
        close(fd);
        return memory == MAP_FAILED ? nullptr : memory;
    }
    return memory;  // fd stays open: its lock marks this process as a user of the section
}

}  // namespace

LPVOID WINAPI GetSharedSection(LPCSTR lpName, DWORD dwSize) {
    static std::mutex mutex;
    static std::map<std::string, void*> sections;
    if (!lpName || !*lpName || dwSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard lock(mutex);
    auto it = sections.find(lpName);
    if (it != sections.end()) return it->second;
    std::string directory = kernel::instance_directory();
    if (directory.empty()) return nullptr;
    std::string path = directory + "/section-" + kernel::file_name_for(executable_name() + "-" + lpName);
    void* memory = map_section(path, dwSize);
    if (!memory) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    sections[lpName] = memory;
    return memory;
}
