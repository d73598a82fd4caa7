// A private CUPS server with one cups-pdf queue "pdf" at 300 dpi, for trying printing by
// hand: prints the CUPS_SERVER value to use and the folder the PDFs go to, and runs until
// its input ends (Enter, or Ctrl-D).
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/print/cups_server.h"

int main()
{
    CupsServer server;
    if (!server.Error().empty() || !server.AddPdfQueue("pdf", 300, true)) {
        std::fprintf(stderr, "private_cups_server: %s\n", server.Error().c_str());
        return 1;
    }
    std::printf("CUPS_SERVER=%s\nPDFs in %s\n", server.Socket().c_str(), server.OutputFolder().c_str());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
