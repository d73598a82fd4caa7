#include "kernel/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32.h"

namespace kernel {

void log_line(const std::string& text, Also also) {
    if (also == Also::Stderr) std::fprintf(stderr, "mellowtint: %s\n", text.c_str());
    const char* logging = std::getenv("MELLOWTINT_LOG");
    if (!logging || std::strcmp(logging, "1") != 0) return;
    FILE* file = std::fopen("log.txt", "a+");
    if (!file) return;
    // The program's own log lines: tenths of a second since start-up, CR LF.
    std::fprintf(file, "%i:  %s\r\n", int32_t(timeGetTime()) / 100, text.c_str());
    std::fclose(file);
}

}  // namespace kernel
