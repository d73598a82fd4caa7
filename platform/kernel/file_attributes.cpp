// Implements: GetFileAttributesExA (GetFileExInfoStandard), CompareFileTime. Attributes are
// DIRECTORY, READONLY (no write bit in the mode) or NORMAL; the creation time is the
// time of the last status change, as POSIX keeps no other.
#include <sys/stat.h>

#include <cerrno>

#include "kernel/path.h"
#include "win32.h"

namespace {

// 100-nanosecond intervals since 1 January 1601.
FILETIME file_time(const timespec& time) {
    constexpr uint64_t seconds_from_1601_to_1970 = 11644473600ull;
    uint64_t value = (uint64_t(time.tv_sec) + seconds_from_1601_to_1970) * 10000000ull + uint64_t(time.tv_nsec) / 100u;
    return FILETIME{DWORD(value), DWORD(value >> 32)};
}

uint64_t value_of(const FILETIME& time) { return uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime; }

}  // namespace

BOOL WINAPI GetFileAttributesExA(LPCSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
    if (!lpFileName || !lpFileInformation || fInfoLevelId != GetFileExInfoStandard) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    struct stat info {};
    if (stat(kernel::posix_path(lpFileName).c_str(), &info) != 0) {
        SetLastError(kernel::error_from_errno(errno));
        return FALSE;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (S_ISDIR(info.st_mode)) data.dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(info.st_mode & 0222)) data.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (data.dwFileAttributes == 0) data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    data.ftCreationTime = file_time(info.st_ctim);
    data.ftLastAccessTime = file_time(info.st_atim);
    data.ftLastWriteTime = file_time(info.st_mtim);
    data.nFileSizeHigh = DWORD(uint64_t(info.st_size) >> 32);
    data.nFileSizeLow = DWORD(info.st_size);
    *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation) = data;
    return TRUE;
}

LONG WINAPI CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
    uint64_t a = value_of(*lpFileTime1), b = value_of(*lpFileTime2);
    return a < b ? -1 : a > b ? 1 : 0;
}
