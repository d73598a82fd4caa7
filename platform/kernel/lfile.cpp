// Implements the 16-bit style file calls: _lopen, _lcreat, _lread, _hread, _lwrite,
// _hwrite, _llseek, _lclose. An HFILE is a kernel handle value, so CloseHandle closes
// it too. OF_SHARE_COMPAT is treated as OF_SHARE_DENY_NONE.
#include <unistd.h>

#include <cerrno>

#include "kernel/file.h"
#include "kernel/path.h"

using namespace kernel;

namespace {

// Splits the mode into access (low two bits), sharing (mask 0x70) and creation. For example, 0x22
// gives 0x2, read and write, and 0x20, which denies writing to others.
OpenRequest request_for(int mode) {
    OpenRequest request;
    switch (mode & 0x3) {
        case OF_WRITE: request.write = true; break;
        case OF_READWRITE: request.read = request.write = true; break;
        default: request.read = true; break;
    }
    switch (mode & 0x70) {
        case OF_SHARE_EXCLUSIVE: request.share_read = request.share_write = false; break;
        case OF_SHARE_DENY_WRITE: request.share_write = false; break;
        case OF_SHARE_DENY_READ: request.share_read = false; break;
        // Keeps the defaults of OpenRequest, which share both reading and writing.
        default: break;
    }
    request.disposition = (mode & OF_CREATE) ? Disposition::CreateAlways : Disposition::OpenExisting;
    return request;
}

}  // namespace

HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite) {
    intptr_t handle = open_file(lpPathName, request_for(iReadWrite));
    // open_file reports failure as 0, but callers of this interface test for HFILE_ERROR.
    return handle ? HFILE(handle) : HFILE_ERROR;
}

HFILE WINAPI _lcreat(LPCSTR lpPathName, int) {
    OpenRequest request;
    request.read = request.write = true;
    request.disposition = Disposition::CreateAlways;
    intptr_t handle = open_file(lpPathName, request);
    return handle ? HFILE(handle) : HFILE_ERROR;
}

LONG WINAPI _hread(HFILE hFile, LPVOID lpBuffer, LONG lBytes) {
    // The shared pointer keeps the File object alive through the read, even if another thread
    // closes the handle meanwhile.
    auto file = find_file(hFile);
    // A null buffer is accepted only with a count of 0.
    if (!file || lBytes < 0 || (!lpBuffer && lBytes)) return HFILE_ERROR;
    long long n = read_all(*file, lpBuffer, size_t(lBytes));
    // A count below lBytes is no error: the file ended first.
    return n < 0 ? HFILE_ERROR : LONG(n);
}

LONG WINAPI _hwrite(HFILE hFile, LPCSTR lpBuffer, LONG lBytes) {
    auto file = find_file(hFile);
    if (!file || lBytes < 0 || (!lpBuffer && lBytes)) return HFILE_ERROR;
    long long n = write_all(*file, lpBuffer, size_t(lBytes));
    return n < 0 ? HFILE_ERROR : LONG(n);
}

UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes) {
    // A larger count would turn negative as a LONG. Failure reaches the caller as HFILE_ERROR cast
    // to UINT, 0xFFFFFFFF.
    if (uBytes > 0x7FFFFFFFu) return UINT(HFILE_ERROR);
    return UINT(_hread(hFile, lpBuffer, LONG(uBytes)));
}

UINT WINAPI _lwrite(HFILE hFile, LPCSTR lpBuffer, UINT uBytes) {
    if (uBytes > 0x7FFFFFFFu) return UINT(HFILE_ERROR);
    return UINT(_hwrite(hFile, lpBuffer, LONG(uBytes)));
}

LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin) {
    auto file = find_file(hFile);
    if (!file) return HFILE_ERROR;
    // An unknown origin becomes -1, which skips lseek below and selects ERROR_INVALID_PARAMETER.
    int whence = iOrigin == FILE_CURRENT ? SEEK_CUR : iOrigin == FILE_END ? SEEK_END : iOrigin == FILE_BEGIN ? SEEK_SET : -1;
    off_t position = whence < 0 ? -1 : lseek(file->fd, lOffset, whence);
    // The return type is a LONG, so 0x7FFFFFFF is the highest position that can be reported.
    if (position < 0 || position > 0x7FFFFFFF) {
        SetLastError(whence < 0 ? ERROR_INVALID_PARAMETER : error_from_errno(errno));
        return HFILE_ERROR;
    }
    return LONG(position);
}

HFILE WINAPI _lclose(HFILE hFile) {
    // The table also holds mutexes, so this check keeps _lclose from removing a handle that is not
    // a file.
    if (!find_file(hFile)) return HFILE_ERROR;
    remove_handle(hFile);
    return 0;
}
