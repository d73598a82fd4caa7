// Peak memory and time of one print from the running program on the headless host, for
// each print method, to a cups-pdf queue at 300 dpi on A4 of a private CUPS server. The
// peak is the process's high-water mark (reset through /proc/self/clear_refs just before
// the Print key) less its resident size at that moment. Each print runs in a process of its
// own, as the program does. Prints a table; needs what the print tests need (root, cupsd,
// cups-pdf).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "print/print_layout.h"
#include "tests/print/cups_server.h"
#include "tests/scenarios/scenario_support.h"

namespace {

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

struct Measure {
    long before = 0, peak = 0;
    double seconds = 0;
};

Measure PrintOnce(LONG layout)
{
    ScenarioDirectory directory;
    Measure m;
    std::chrono::steady_clock::time_point start;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        headless::pause(100),
        [&] {
            printLayout = layout;
            std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark starts again from here
            m.before = StatusKilobytes("VmRSS");
            start = std::chrono::steady_clock::now();
            headless::type_char('p');
        },
        [&] {
            m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            m.peak = StatusKilobytes("VmHWM");
        },
    });
    return m;
}

}  // namespace

int main()
{
    CupsServer server;
    if (!server.Error().empty() || !server.AddPdfQueue("pdf", 300, true)) {
        std::fprintf(stderr, "print_memory_bench: no private CUPS server: %s\n", server.Error().c_str());
        return 1;
    }
    std::printf("%-12s %12s %12s %10s\n", "method", "RSS before", "peak rise", "seconds");
    std::fflush(stdout);
    for (LONG layout : {PRINT_DEFAULT, PRINT_ALTERNATE1, PRINT_ALTERNATE2}) {
        pid_t child = fork();
        if (child == 0) {
            Measure m = PrintOnce(layout);
            std::printf("%-12ld %9ld kB %9ld kB %10.3f\n", long(layout), m.before, m.peak - m.before, m.seconds);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    server.WaitForJobs();
    return 0;
}
