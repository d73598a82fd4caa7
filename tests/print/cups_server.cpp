// The private CUPS server of the print tests (see cups_server.h).
#include "tests/print/cups_server.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs a throwaway cupsd for one object's lifetime and queries it through libcups and the command
// line tools. The constructor calls Start, which checks for the tools, builds a directory tree
// with three configuration files, forks the server and polls its socket until it answers. Failures
// on the way are kept in `error` instead of being thrown. Queues have to be added before anything
// can print, and WaitForJobs should come before the job and PDF lists are read, since cupsd works
// on jobs in its own time. The destructor undoes whatever part of the start was reached.
const char* const pdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

void WriteFile(const fs::path& file, const std::string& text)
{
    std::ofstream(file) << text;
}

std::string ServerConfig(const fs::path& socket)
{
    return "Listen " + socket.string() + "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
}

std::string FilesConfig(const fs::path& d)
{
    std::string s = "ServerRoot " + d.string() + "\n";
    for (auto [key, sub] : {std::pair{"RequestRoot", "spool"}, {"CacheDir", "cache"}, {"StateDir", "state"},
                            {"TempDir", "tmp"}, {"AccessLog", "log/access_log"}, {"ErrorLog", "log/error_log"},
                            {"PageLog", "log/page_log"}})
        s += std::string(key) + " " + (d / sub).string() + "\n";
    return s + "FileDevice No\n";
}

std::string PdfBackendConfig(const fs::path& d)
{
    return "Out " + (d / "out").string() + "\nAnonDirName " + (d / "out").string() + "\nSpool " +
           (d / "spool-pdf").string() + "\nLog " + (d / "log").string() + "\nGSTmp " + (d / "tmp").string() +
           "\nGrp root\n";
}

}  // namespace

CupsServer::CupsServer()
{
    // Start names a specific cause where it has one; this general text only fills in when it left
    // none.
    if (!Start() && error.empty())
        error = "the private CUPS server did not start";
}

bool CupsServer::CanRunHere() { return geteuid() == 0; }

bool CupsServer::Start()
{
    if (!CanRunHere()) {
        error = "the print tests need root: the cups-pdf backend runs only as root, and the private server binds "
                "its own cups-pdf settings in a mount namespace";
        return false;
    }
    // F_OK tests existence alone. The PPD is in the list because AddPdfQueue hands it to lpadmin.
    for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf", "/usr/bin/pdftoppm",
                             "/usr/bin/unshare", pdfPpd}) {
        if (access(tool, F_OK) != 0) {
            error = std::string("missing ") + tool + " (packages cups-daemon, cups-client, printer-driver-cups-pdf, "
                    "poppler-utils, util-linux)";
            return false;
        }
    }
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/mellowtint_cups_XXXXXX";
    if (!mkdtemp(pattern)) {
        error = "no temporary directory";
        return false;
    }
    // Set only once the directory exists: the destructor takes a non-empty path to mean there is
    // something to remove.
    directory = pattern;
    // mkdtemp makes the directory 0700. 0755 lets processes running as other users reach the files
    // below it.
    fs::permissions(directory, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "log", "out", "tmp"})
        fs::create_directory(directory / sub);
    // Mode 1777, as on /tmp: every user may create files, but not remove those of others. It is
    // set separately because the umask limits what create_directory grants.
    fs::permissions(directory / "tmp", fs::perms::all | fs::perms::sticky_bit);
    socket = directory / "cups.sock";
    WriteFile(directory / "cupsd.conf", ServerConfig(socket));
    WriteFile(directory / "cups-files.conf", FilesConfig(directory));
    WriteFile(directory / "cups-pdf.conf", PdfBackendConfig(directory));

    // The && keeps cupsd from starting with the machine's own cups-pdf settings when the mount
    // fails. With exec and -f, cupsd takes the shell's place and stays in the foreground, so the
    // forked pid is the server's own.
    std::string script = "mount --bind '" + (directory / "cups-pdf.conf").string() +
                         "' /etc/cups/cups-pdf.conf && exec /usr/sbin/cupsd -f -c '" +
                         (directory / "cupsd.conf").string() + "' -s '" + (directory / "cups-files.conf").string() +
                         "' > '" + (directory / "log/cupsd.out").string() + "' 2>&1";
    // argv points into these strings, so args must stay unchanged until execv. Private propagation
    // keeps the bind mount from showing outside the new namespace.
    std::vector<std::string> args = {"/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c", script};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server is killed with its test process, even one that crashes.
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A process group of its own lets the destructor's kill(-pid) reach the server's children
        // too, without signalling the test.
        setpgid(0, 0);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    if (child < 0) {
        error = "could not run unshare";
        return false;
    }
    pid = child;
    // The variable reaches the tools started from here; cupsSetServer directs the libcups calls
    // made in this process.
    setenv("CUPS_SERVER", socket.c_str(), 1);
    cupsSetServer(socket.c_str());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // The child has been reaped, so its number may be reused; -1 stops the destructor from
            // signalling or waiting for it.
            pid = -1;
            std::ifstream log(directory / "log/cupsd.out");
            std::string why((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
            error = "cupsd ended at once (is a mount namespace allowed here?): " + why;
            return false;
        }
        // A host name that starts with a slash is taken as a domain socket path, so the port is
        // unused. The connection is only a probe.
        if (http_t* http = httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
            httpClose(http);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error = "cupsd did not answer on " + socket.string();
    return false;
}

CupsServer::~CupsServer()
{
    if (pid > 0) {
        kill(-pid, SIGTERM);
        int status = 0;
        // Waiting comes before the removal below, so that cupsd is no longer writing into the
        // directory.
        waitpid(pid, &status, 0);
    }
    cupsSetServer(nullptr);
    unsetenv("CUPS_SERVER");
    if (!directory.empty()) {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
}

bool CupsServer::Run(const std::string& commandLine) const
{
    // The shell parses commandLine as it stands, so the caller does any quoting.
    std::string command = "CUPS_SERVER='" + socket.string() + "' " + commandLine + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool CupsServer::AddPdfQueue(const std::string& name, int dpi, bool isDefault)
{
    // After -p, -E enables the queue and makes it accept jobs; before it, the same letter would
    // ask for encryption.
    bool added = Run("lpadmin -p " + name + " -E -v cups-pdf:/ -P " + pdfPpd + " -o Resolution=" + std::to_string(dpi) +
                     "dpi");
    return added && (!isDefault || Run("lpadmin -d " + name));
}

bool CupsServer::WaitForJobs(int timeoutSeconds) const
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        cups_job_t* jobs = nullptr;
        // A failed query gives -1, which is not taken for an empty list: the loop just asks again
        // until the deadline.
        int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        bool stopped = false;
        for (int i = 0; i < count; ++i)
            stopped = stopped || jobs[i].state == IPP_JSTATE_STOPPED;
        cupsFreeJobs(count, jobs);
        if (stopped)
            return false;
        if (count == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

namespace {

// (id, title, queue) of every completed job, by id.
std::vector<std::tuple<int, std::string, std::string>> CompletedJobList()
{
    cups_job_t* jobs = nullptr;
    // CUPS also lists cancelled and aborted jobs as completed, hence the state test below.
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_COMPLETED);
    std::vector<std::tuple<int, std::string, std::string>> list;
    for (int i = 0; i < count; ++i)
        if (jobs[i].state == IPP_JSTATE_COMPLETED)
            list.emplace_back(jobs[i].id, jobs[i].title, jobs[i].dest);
    cupsFreeJobs(count, jobs);
    // Tuples compare by id first, and ids rise with each job, so index 0 is the oldest.
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

int CupsServer::CompletedJobs() const
{
    return int(CompletedJobList().size());
}

std::string CupsServer::JobTitle(int index) const
{
    auto list = CompletedJobList();
    return index < int(list.size()) ? std::get<1>(list[index]) : "";
}

std::string CupsServer::JobQueue(int index) const
{
    auto list = CompletedJobList();
    return index < int(list.size()) ? std::get<2>(list[index]) : "";
}

std::vector<fs::path> CupsServer::Pdfs() const
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(OutputFolder()))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path());
    // A directory iterator has no set order, so the write times supply it.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return fs::last_write_time(a) < fs::last_write_time(b);
    });
    return files;
}
