// The single-instance rule. The mutex is never waited on: its name existing while the
// first copy holds the handle open is what keeps a second copy out.
#include "shell/single_instance.h"

#include <cstdio>

#include "shell/app.h"
#include "shell/diagnostics.h"

// Decides whether another copy is running by creating a named mutex and asking whether that name
// already existed. WinMain calls MapSharedSection first, because a second copy reads the first
// one's window through hGlobal, and then passes the name from BuildMutexName to Acquire. The
// handle stays open until the guard is destroyed.
static int HandleNumber(const void* handle)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

void BuildMutexName(char* name, int size)
{
    std::snprintf(name, static_cast<size_t>(size), "%s%s-%s", mainClassName, "S",
                  "3f6c2a9e-8b41-4d7a-9c25-71e0b4d8a6f3");
}

bool SingleInstanceGuard::Acquire(LPCSTR mutexName)
{
    hMutexOneInstance = CreateMutexA(nullptr, TRUE, mutexName);
    // Read before any log call, since later system calls may replace the last error.
    bool secondInstance = GetLastError() == ERROR_ALREADY_EXISTS;
    if (hMutexOneInstance != nullptr) {
        LogMessage("1 NOT NULL hMutexOneInstance %i", HandleNumber(hMutexOneInstance));
        if (ReleaseMutex(hMutexOneInstance))
            LogMessage("ReleaseMutex succeeded");
        LogMessage("2 NOT NULL hMutexOneInstance %i", HandleNumber(hMutexOneInstance));
    }
    if (!secondInstance)
        return true;

    HWND other = *hGlobal;
    // Null when the slot holds no window, as with the process-local fallback; this copy then ends
    // without bringing anything forward.
    if (other == nullptr)
        return false;
    if (IsIconic(other))
        ShowWindow(other, SW_RESTORE);
    SetForegroundWindow(other);
    EnableWindow(other, TRUE);
    LogMessage("hOther %i  hGlobal %i", HandleNumber(other), HandleNumber(*hGlobal));
    return false;
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (hMutexOneInstance == nullptr)
        return;
    LogMessage("1 Destr hMutexOneInstance %i", HandleNumber(hMutexOneInstance));
    if (CloseHandle(hMutexOneInstance))
        LogMessage("CloseHandle succeeded");
    LogMessage("2 Destr hMutexOneInstance %i", HandleNumber(hMutexOneInstance));
}
