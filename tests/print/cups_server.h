// A private CUPS server for the print tests: cupsd on a socket of its own under a new
// temporary directory, its queues on the cups-pdf backend writing into a folder there.
// cups-pdf reads its settings only from /etc/cups/cups-pdf.conf, so the server runs in
// a mount namespace of its own in which a private copy is bound over that file; nothing
// of the machine's own printing is touched. Needs root (cups-pdf runs only as root),
// cupsd, lpadmin, cups-pdf, unshare and pdftoppm. This process is pointed at the server.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class CupsServer {
public:
    CupsServer();   // starts the server; Error() says why when it could not
    ~CupsServer();  // stops it and removes its directory
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Empty when the server runs; otherwise what went wrong, for the test to fail with.
    const std::string& Error() const { return error; }
    // False for a user other than root, who cannot run the cups-pdf backend: the print
    // tests are skipped then, with the reason, instead of failing.
    static bool CanRunHere();

    // A cups-pdf queue with the driver's PPD at the given resolution (dots per inch).
    bool AddPdfQueue(const std::string& name, int dpi = 300, bool isDefault = false);
    // Runs a CUPS command line tool (lpadmin, cupsreject, cupsdisable ...) on this server.
    bool Run(const std::string& commandLine) const;

    // Waits until no job is pending or processing; false after the timeout or when a job stopped.
    bool WaitForJobs(int timeoutSeconds = 60) const;
    int CompletedJobs() const;
    // The PDF files the queues wrote, oldest first.
    std::vector<std::filesystem::path> Pdfs() const;
    // The title and the queue of completed job `index`, oldest first; empty when there is none.
    std::string JobTitle(int index) const;
    std::string JobQueue(int index) const;

    std::string Socket() const { return socket.string(); }
    std::string OutputFolder() const { return (directory / "out").string(); }

private:
    bool Start();
    std::filesystem::path directory, socket;
    int pid = -1;
    std::string error;
};

// Skips the calling test where no private server can run (not root), and fails it where
// one should run but did not start.
#define REQUIRE_CUPS_SERVER(server)                                                                    \
    do {                                                                                               \
        if (!CupsServer::CanRunHere())                                                                 \
            GTEST_SKIP() << "the print tests run only as root: the cups-pdf backend runs only as root"; \
        ASSERT_EQ((server).Error(), "") << "the print tests need a private CUPS server";               \
    } while (0)
