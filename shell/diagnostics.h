// The diagnostic log (log.txt, one time-stamped line per call, only while logEnabled)
// and the assertion box (OK goes on, anything else destroys the main window).
#pragma once

#include "win32.h"

// Off unless the build defines MELLOWTINT_LOG=1 or the environment holds MELLOWTINT_LOG=1.
extern int logEnabled;

int LogMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void AssertFailed(const char* expression, const char* file, unsigned line);
