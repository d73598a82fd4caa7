// The program's working folder and its seeding (see data_dir.h).
#include "data_dir.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace entry {
namespace {

// The match is exact and case-sensitive, and extension() gives just the last suffix: "farm.col"
// passes, "farm.COL" and "farm.col.bak" do not.
bool supplied_file(const fs::path& path) {
    std::string extension = path.extension().string();
    return extension == ".col" || extension == ".mid";
}

// One song stands for the whole set. With the error_code overload an unreadable path counts as
// absent instead of throwing.
bool holds_supplied_files(const fs::path& dir) {
    std::error_code error;
    return fs::exists(dir / "mellowtint.mid", error);
}

// Copies source to target through a temporary name beside it; link() puts it in place
// only where nothing has that name, so a page made meanwhile is kept too.
bool copy_if_missing(const fs::path& source, const fs::path& target, bool& copied, std::string& error) {
    copied = false;
    // The temporary file must be in the target's own folder, since link() cannot cross file
    // systems. Process 412 copying farm.col writes .farm.col.seeding-412, so two running processes
    // do not share a name.
    fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".seeding-" +
                                                 std::to_string(getpid()));
    std::error_code failure;
    if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, failure)) {
        error = "cannot copy " + source.string() + " to " + target.parent_path().string() + ": " + failure.message();
        return false;
    }
    int linked = link(temporary.c_str(), target.c_str());
    // Saved at once, because the removal below may change errno.
    int cause = errno;
    fs::remove(temporary, failure);
    if (linked == 0) {
        copied = true;
        return true;
    }
    // Something took the name after seed_data_dir looked: that file stays, and the call succeeds
    // with copied still false.
    if (cause == EEXIST) return true;
    error = "cannot create " + target.string() + ": " + strerror(cause);
    return false;
}

}  // namespace

std::string user_data_dir() {
    const char* data_home = getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME decides.
    if (data_home && *data_home == '/') return std::string(data_home) + "/mellowtint";
    const char* home = getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/mellowtint";
    return {};
}

std::string supplied_data_dir() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // For /usr/bin/mellowtint the two parent steps give /usr, hence /usr/share/mellowtint.
        fs::path installed = executable.parent_path().parent_path() / "share" / "mellowtint";
        if (holds_supplied_files(installed)) return installed.string();
    }
    return MELLOWTINT_SOURCE_DATA_DIR;
}

bool seed_data_dir(const std::string& supplied, const std::string& dir, std::vector<std::string>& copied,
                   std::string& error) {
    std::error_code failure;
    fs::create_directories(dir, failure);
    if (failure || !fs::is_directory(dir)) {
        error = "cannot make the folder " + dir + ": " + (failure ? failure.message() : "not a folder");
        return false;
    }
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(supplied, failure))
        if (entry.is_regular_file() && supplied_file(entry.path())) sources.push_back(entry.path());
    // A folder that cannot be opened gives an empty iteration, so the failure shows up here.
    if (failure) {
        error = "cannot read the supplied pages in " + supplied + ": " + failure.message();
        return false;
    }
    // Directory order is unspecified; sorting makes the order of copying and of the reported names
    // repeatable.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        fs::path target = fs::path(dir) / source.filename();
        // symlink_status looks at the link itself, so even a dangling link counts as present and
        // is left alone.
        if (fs::exists(fs::symlink_status(target, failure))) continue;
        bool made = false;
        // The first failure ends the seeding. Files already copied stay, and the next run skips
        // them.
        if (!copy_if_missing(source, target, made, error)) return false;
        if (made) copied.push_back(source.filename().string());
    }
    return true;
}

}  // namespace entry
