// Path conversion, errno mapping and GetCurrentDirectoryA. Drive letters are not
// understood: "C:\x" is a relative name here.
#include "kernel/path.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <algorithm>

namespace kernel {

std::string posix_path(LPCSTR path) {
    std::string result = path ? path : "";
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

DWORD error_from_errno(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ERROR_DISK_FULL;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF: return ERROR_INVALID_HANDLE;
        case EINVAL: return ERROR_INVALID_PARAMETER;
        default: return ERROR_ACCESS_DENIED;
    }
}

}  // namespace kernel

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
    char path[4096];
    if (!getcwd(path, sizeof path)) {
        SetLastError(kernel::error_from_errno(errno));
        return 0;
    }
    DWORD length = DWORD(strlen(path));
    if (!lpBuffer || nBufferLength <= length) return length + 1;  // the size needed, with the terminator
    memcpy(lpBuffer, path, length + 1);
    return length;
}
