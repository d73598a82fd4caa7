// The per-user directory of shared names (see instance_directory.h).
#include "kernel/instance_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "host/host.h"

namespace kernel {
namespace {

bool make_private_directory(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) return true;
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

}  // namespace

std::string file_name_for(const std::string& name) {
    std::string result;
    for (char c : name) result += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
    return result.empty() || result == "." || result == ".." ? "_" + result : result;
}

std::string instance_directory() {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    std::string base = runtime && *runtime ? runtime : "/tmp";
    std::string directory = base + "/mellowtint-" + std::to_string(getuid());
    if (!make_private_directory(directory)) return {};
    std::string scope = host::instance_scope();
    if (scope.empty()) return directory;
    directory += "/" + file_name_for(scope);
    return make_private_directory(directory) ? directory : std::string{};
}

}  // namespace kernel
