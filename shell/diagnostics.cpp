// The diagnostic log and the assertion box. Logging is switched on by building with the
// CMake option MELLOWTINT_LOG or by starting the program with MELLOWTINT_LOG=1 in its
// environment; a normal run writes no log.
#include "shell/diagnostics.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/app.h"

static int LogSwitch()
{
#if defined(MELLOWTINT_LOG) && MELLOWTINT_LOG
    return 1;
#else
    const char* value = std::getenv("MELLOWTINT_LOG");
    return value != nullptr && std::strcmp(value, "1") == 0;
#endif
}

int logEnabled = LogSwitch();

int LogMessage(const char* format, ...)
{
    if (!logEnabled)
        return 1;
    // Binary, so that the line ends below are written as they are on every system.
    FILE* file = std::fopen("log.txt", "a+b");
    if (file == nullptr)
        return 0;
    // Tenths of a second since the system started, the milliseconds taken as signed.
    std::fprintf(file, "%i:  ", static_cast<int32_t>(timeGetTime()) / 100);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    // NOTE: the log is a text file of the platform: lines end with CR LF.
    std::fputs("\r\n", file);
    std::fclose(file);
    return 1;
}

void AssertFailed(const char* expression, const char* file, unsigned line)
{
    const char* format = "at line %u in file %s: \"%s\": OK to continue.";
    int length = std::snprintf(nullptr, 0, format, line, file, expression);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, line, file, expression);
    MessageBeep(MB_OK);
    int answer = MessageBoxA(hwndMain, text.c_str(), "ASSERTION FAILURE", MB_OKCANCEL | MB_ICONHAND | MB_TASKMODAL);
    if (answer != IDOK)
        DestroyWindow(hwndMain);
}
