// The per-user directory of shared names (see instance_directory.h). A scope private
// to this process is removed when the process ends.
#include "kernel/instance_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/host.h"

namespace kernel {
namespace {

// A failed mkdir is fine if the path is already a directory owned by this user, so later calls
// reuse it. A plain file or another user's directory gives false.
bool make_private_directory(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) return true;
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

std::string private_directory;  // removed at exit

void remove_private_directory() {
    // With an error code, remove_all reports file system errors there instead of throwing, which
    // at exit would end the process abnormally.
    std::error_code ignored;
    std::filesystem::remove_all(private_directory, ignored);
}

}  // namespace

std::string file_name_for(const std::string& name) {
    std::string result;
    for (char c : name) result += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    // These three names cannot stand alone as a new component, so "" becomes "_" and ".." becomes
    // "_..".
    return result.empty() || result == "." || result == ".." ? "_" + result : result;
}

std::string instance_directory() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    std::string base = runtime && *runtime ? runtime : "/tmp";
    std::string directory = base + "/mellowtint-" + std::to_string(getuid());
    if (!make_private_directory(directory)) return {};
    std::string scope = host::instance_scope();
    if (scope.empty()) return directory;
    // The parent has to exist by now, as mkdir creates one level only.
    directory += "/" + file_name_for(scope);
    if (!make_private_directory(directory)) return {};
    if (host::instance_scope_is_private() && private_directory != directory) {
        // The path is still empty only the first time, so the exit handler is registered once.
        if (private_directory.empty()) atexit(remove_private_directory);
        private_directory = directory;
    }
    return directory;
}

}  // namespace kernel
