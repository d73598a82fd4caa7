// The single-instance rule: a named mutex marks a running copy; a second copy brings
// the first one's window forward (through the shared section) and ends.
#pragma once

#include "win32.h"

class SingleInstanceGuard {
public:
    SingleInstanceGuard() = default;
    virtual ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when no other copy of the program is running.
    bool Acquire(LPCSTR mutexName);

    HANDLE hMutexOneInstance = nullptr;
};

extern SingleInstanceGuard singleInstanceGuard;

// Writes "VAZOZIZODEVIV1S-<guid>" into name (at least 64 characters).
void BuildMutexName(char* name, int size);
