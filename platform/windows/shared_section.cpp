// Implements GetSharedSection on Windows: a named file mapping backed by the paging file,
// named after the executable and the section, so that every running instance of the same
// executable maps the same zero-filled bytes; the system removes it with the last handle.
#include <cstdio>
#include <cstring>

#include "win32.h"

LPVOID WINAPI GetSharedSection(LPCSTR lpName, DWORD dwSize) {
    if (!lpName || !*lpName || dwSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const char* executable = strrchr(path, '\\');
    executable = executable ? executable + 1 : path;
    // Backslashes are not allowed in the name after the session prefix.
    char name[MAX_PATH + 64];
    snprintf(name, sizeof name, "Local\\%s-%s", executable, lpName);
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, dwSize, name);
    if (!mapping) return nullptr;
    // The handle stays open: it keeps the section alive for as long as this instance runs.
    LPVOID memory = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, dwSize);
    if (!memory) CloseHandle(mapping);
    return memory;
}
