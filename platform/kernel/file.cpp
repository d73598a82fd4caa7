// Implements: CreateFileA, ReadFile, WriteFile, GetFileSize, FlushFileBuffers, SetEndOfFile,
// DeleteFileA, MoveFileExA and ReplaceFileA (atomic renames; write-through also syncs the
// folder), GetFinalPathNameByHandleA (the POSIX path with every link resolved). No
// overlapped I/O, no security descriptors, no backup file for ReplaceFileA; DeleteFileA
// does not wait for other opens to close.
#include "kernel/file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kernel/file_share.h"
#include "kernel/path.h"

namespace kernel {
namespace {

// Maps Windows file calls onto POSIX descriptors held in reference-counted File objects behind
// handles. CreateFileA translates its arguments into an OpenRequest; open_file opens the path,
// claims the share modes, truncates if asked and registers the File. The other handle calls look
// that File up with find_file and work on its descriptor, with ReadFile and WriteFile sharing
// transfer. The calls that take paths convert them with posix_path first. Errors travel through
// the thread's last error, often translated from errno by error_from_errno.
int open_flags(const OpenRequest& request) {
    int flags = O_CLOEXEC;
    switch (request.disposition) {
        case Disposition::CreateNew: flags |= O_CREAT | O_EXCL; break;
        case Disposition::CreateAlways:
        case Disposition::OpenAlways: flags |= O_CREAT; break;
        case Disposition::OpenExisting:
        case Disposition::TruncateExisting: break;
    }
    return flags;
}

// Opens for reading as well whenever it can: the share markers need a readable open.
int open_descriptor(const std::string& path, const OpenRequest& request, bool& readable) {
    int flags = open_flags(request);
    readable = true;
    if (request.write) {
        int fd = open(path.c_str(), flags | O_RDWR, 0666);
        // A write-only request that meets EACCES is tried again as O_WRONLY, which a file of mode
        // 0222 allows. `readable` then tells open_file that no share claim can be made.
        if (fd >= 0 || request.read || errno != EACCES) return fd;
        readable = false;
        return open(path.c_str(), flags | O_WRONLY, 0666);
    }
    return open(path.c_str(), flags | O_RDONLY, 0666);
}

// Makes a rename durable: the file's data and the folder entry that names it.
void sync_file_and_folder(const std::string& path) {
    // Keeps the slash: "save/a.dat" gives "save/". Without a slash find_last_of returns npos, npos
    // + 1 wraps to 0 and the folder is empty, which the loop replaces by ".".
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    for (const std::string& name : {path, folder.empty() ? std::string(".") : folder}) {
        int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }
}

bool is_directory(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

File::~File() {
    if (fd >= 0) close(fd);
}

// Returns a handle, or 0 with the last error set. `existed` is filled in before the open, so it
// holds even when the open fails, but a null or empty path leaves it untouched.
intptr_t open_file(LPCSTR path, const OpenRequest& request, bool* existed) {
    if (!path || !*path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    std::string name = posix_path(path);
    bool was_there = access(name.c_str(), F_OK) == 0;
    if (existed) *existed = was_there;
    auto file = std::make_shared<File>();
    bool readable = false;
    file->fd = open_descriptor(name, request, readable);
    if (file->fd < 0) {
        SetLastError(error_from_errno(errno));
        return 0;
    }
    // A read-only open succeeds on a folder, so folders have to be refused separately.
    if (is_directory(file->fd)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    ShareClaim claim{request.read, request.write, request.share_read, request.share_write};
    if (readable && !claim_share(file->fd, claim)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return 0;
    }
    bool truncate = request.disposition == Disposition::CreateAlways || request.disposition == Disposition::TruncateExisting;
    // Truncation waits until the share claim is settled, which is why open_flags leaves out
    // O_TRUNC: an open refused for sharing must not empty a file that someone else has in use.
    if (truncate && ftruncate(file->fd, 0) != 0) {
        SetLastError(error_from_errno(errno));
        return 0;
    }
    // The descriptor may allow more than was asked, since a write-only request is opened O_RDWR.
    // These flags make read_all and write_all keep to the request.
    file->readable = request.read;
    file->writable = request.write;
    SetLastError(was_there && (request.disposition == Disposition::CreateAlways ||
                               request.disposition == Disposition::OpenAlways)
                     ? ERROR_ALREADY_EXISTS
                     : ERROR_SUCCESS);
    return add_handle(std::move(file));
}

std::shared_ptr<File> find_file(intptr_t handle) {
    auto file = find_handle_as<File>(handle);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// Repeats read until the buffer is full or the file ends, so a short count means end of file and 0
// is a success. An error gives -1 even if earlier rounds delivered bytes.
long long read_all(File& file, void* buffer, size_t bytes) {
    if (!file.readable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    size_t done = 0;
    while (done < bytes) {
        ssize_t n = read(file.fd, static_cast<char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetLastError(error_from_errno(errno));
            return -1;
        }
        if (n == 0) break;
        done += size_t(n);
    }
    return (long long)done;
}

long long write_all(File& file, const void* buffer, size_t bytes) {
    if (!file.writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    size_t done = 0;
    while (done < bytes) {
        // One write may take only part: of 10 bytes it may accept 6, and the next round offers the
        // remaining 4 from buffer + 6.
        ssize_t n = write(file.fd, static_cast<const char*>(buffer) + done, bytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetLastError(error_from_errno(errno));
            return -1;
        }
        done += size_t(n);
    }
    return (long long)done;
}

}  // namespace kernel

using namespace kernel;

// Of the access bits only GENERIC_READ and GENERIC_WRITE count. With neither, the file is still
// opened, O_RDONLY, but read_all and write_all both refuse it.
HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                          DWORD dwCreationDisposition, DWORD, HANDLE) {
    OpenRequest request;
    request.read = dwDesiredAccess & GENERIC_READ;
    request.write = dwDesiredAccess & GENERIC_WRITE;
    request.share_read = dwShareMode & FILE_SHARE_READ;
    request.share_write = dwShareMode & FILE_SHARE_WRITE;
    switch (dwCreationDisposition) {
        case CREATE_NEW: request.disposition = Disposition::CreateNew; break;
        case CREATE_ALWAYS: request.disposition = Disposition::CreateAlways; break;
        case OPEN_EXISTING: request.disposition = Disposition::OpenExisting; break;
        case OPEN_ALWAYS: request.disposition = Disposition::OpenAlways; break;
        case TRUNCATE_EXISTING: request.disposition = Disposition::TruncateExisting; break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    intptr_t handle = open_file(lpFileName, request);
    return handle ? as_handle(handle) : INVALID_HANDLE_VALUE;
}

namespace {

// ReadFile and WriteFile: the whole count or an error; `done` is 0 on failure.
template <typename Buffer>
BOOL transfer(HANDLE hFile, Buffer buffer, DWORD bytes, LPDWORD done,
              long long (*operation)(File&, Buffer, size_t)) {
    if (done) *done = 0;
    auto file = find_file(handle_value(hFile));
    if (!file) return FALSE;
    // A null buffer is accepted when the count is 0.
    if (!buffer && bytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    long long n = operation(*file, buffer, bytes);
    if (n < 0) return FALSE;
    if (done) *done = DWORD(n);
    return TRUE;
}

}  // namespace

BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED) {
    return transfer<void*>(hFile, lpBuffer, nNumberOfBytesToRead, lpNumberOfBytesRead, read_all);
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED) {
    return transfer<const void*>(hFile, lpBuffer, nNumberOfBytesToWrite, lpNumberOfBytesWritten, write_all);
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    constexpr DWORD invalid_file_size = 0xFFFFFFFF;
    auto file = find_file(handle_value(hFile));
    struct stat info {};
    if (!file || fstat(file->fd, &info) != 0) return invalid_file_size;
    uint64_t size = uint64_t(info.st_size);
    if (lpFileSizeHigh) *lpFileSizeHigh = DWORD(size >> 32);
    // A size whose low half is 0xFFFFFFFF looks like the failure value, so the cleared last error
    // is what tells them apart. 5 GiB, 0x140000000, gives 1 in the high part and 0x40000000 as the
    // result.
    SetLastError(ERROR_SUCCESS);
    return DWORD(size);
}

BOOL WINAPI FlushFileBuffers(HANDLE hFile) {
    auto file = find_file(handle_value(hFile));
    if (!file) return FALSE;
    if (fsync(file->fd) != 0) {
        SetLastError(error_from_errno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR lpFileName) {
    if (!lpFileName || unlink(posix_path(lpFileName).c_str()) != 0) {
        SetLastError(lpFileName ? error_from_errno(errno) : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
    if (!lpExistingFileName || !lpNewFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string from = posix_path(lpExistingFileName), to = posix_path(lpNewFileName);
    // RENAME_NOREPLACE makes the kernel refuse an existing target within the rename itself, so no
    // separate check with a gap in between is needed.
    unsigned flags = (dwFlags & MOVEFILE_REPLACE_EXISTING) ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) != 0) {
        SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : error_from_errno(errno));
        return FALSE;
    }
    if (dwFlags & MOVEFILE_WRITE_THROUGH) sync_file_and_folder(to);
    return TRUE;
}

BOOL WINAPI SetEndOfFile(HANDLE hFile) {
    auto file = find_file(handle_value(hFile));
    if (!file) return FALSE;
    // The cut is made at the current position: after reading 100 of 500 bytes the file becomes 100
    // long. A position past the end extends it with zeros.
    off_t position = lseek(file->fd, 0, SEEK_CUR);
    if (!file->writable || position < 0 || ftruncate(file->fd, position) != 0) {
        SetLastError(file->writable ? error_from_errno(errno) : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

// The replacement takes the replaced file's place, mode and, where this process may give
// them, its owner and group. As on the platform, a replaced file that this process may not
// write is refused, and so is a missing one.
BOOL WINAPI ReplaceFileA(LPCSTR lpReplacedFileName, LPCSTR lpReplacementFileName, LPCSTR lpBackupFileName,
                         DWORD dwReplaceFlags, LPVOID, LPVOID) {
    if (!lpReplacedFileName || !lpReplacementFileName || lpBackupFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string replaced = posix_path(lpReplacedFileName), replacement = posix_path(lpReplacementFileName);
    struct stat old {};
    // rename asks for write permission on the folder, not on the file, so without the access check
    // a read-only file would be replaced.
    if (stat(replaced.c_str(), &old) != 0 || access(replaced.c_str(), W_OK) != 0) {
        SetLastError(error_from_errno(errno));
        return FALSE;
    }
    // An ordinary process may not give a file away but can set a group it belongs to, so the group
    // is then tried alone; uid_t(-1) leaves the owner unchanged, and a second failure is ignored.
    if (chown(replacement.c_str(), old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] int group_only = chown(replacement.c_str(), uid_t(-1), old.st_gid);
    }
    // Comes after chown, which can clear the set-id bits, and sets the mode before the rename, so
    // the file appears under its final name with its mode in place. A failed chmod skips the
    // rename. The mask drops the type bits: 0100644 becomes 0644.
    if (chmod(replacement.c_str(), old.st_mode & 07777) != 0 || rename(replacement.c_str(), replaced.c_str()) != 0) {
        SetLastError(error_from_errno(errno));
        return FALSE;
    }
    if (dwReplaceFlags & REPLACEFILE_WRITE_THROUGH) sync_file_and_folder(replaced);
    return TRUE;
}

// Returns the length without the terminator once the path is copied, otherwise the size needed
// with it: a 12-character path and a 12-byte buffer give 13 and nothing is written, while a
// 13-byte buffer gives 12.
DWORD WINAPI GetFinalPathNameByHandleA(HANDLE hFile, LPSTR lpszFilePath, DWORD cchFilePath, DWORD) {
    auto file = find_file(handle_value(hFile));
    if (!file) return 0;
    char path[4096];
    ssize_t length = readlink(("/proc/self/fd/" + std::to_string(file->fd)).c_str(), path, sizeof path);
    // readlink neither terminates the text nor reports truncation, so a result that fills all 4096
    // bytes counts as too long.
    if (length < 0 || size_t(length) >= sizeof path) {
        SetLastError(length < 0 ? error_from_errno(errno) : ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (!lpszFilePath || cchFilePath <= DWORD(length)) return DWORD(length) + 1;  // the size needed, with the terminator
    memcpy(lpszFilePath, path, size_t(length));
    lpszFilePath[length] = '\0';
    return DWORD(length);
}
