/*
 * Looks for a reachable display by connecting to Unix sockets that the environment variables lead
 * to, closing each connection at once. A windowless SDL driver counts as an answer without any
 * socket; otherwise the X server is tried before Wayland, and the first success ends the search.
 */
#include "display_socket.h"

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sdl_video.h"

namespace host::sdl {
namespace {

// A connect to the Unix socket at path (in the abstract namespace: without a file).
bool connects(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name starts after a zero byte, which the zeroed address already holds.
    const size_t at = abstract ? 1 : 0;
    if (at + path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + at, path.data(), path.size());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Abstract names are counted, not terminated, so the length must be exact. For the 17
    // characters of /tmp/.X11-unix/X0 both kinds add 18: the leading zero or the closing one.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + at + path.size() + (abstract ? 0 : 1));
    bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return answered;
}

// DISPLAY as ":N", ":N.S" or "unix:N": local X server N, which listens on both sockets.
bool x_server_answers() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return false;
    std::string name = display;
    // Erases four characters, keeping the colon: "unix:0" becomes ":0".
    if (name.rfind("unix:", 0) == 0) name.erase(0, 4);
    if (name.empty() || name[0] != ':') return false;
    // ":0.1" gives "0"; without a dot the count is huge and substr takes the rest.
    std::string number = name.substr(1, name.find('.') - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    const std::string path = "/tmp/.X11-unix/X" + number;
    return connects(path, true) || connects(path, false);
}

bool wayland_answers() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) return false;
    // An absolute path stands alone; other names are relative to XDG_RUNTIME_DIR.
    if (name[0] == '/') return connects(name, false);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && connects(std::string(runtime) + "/" + name, false);
}

}  // namespace

bool display_socket_answers() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && is_windowless(driver)) return true;
    return x_server_answers() || wayland_answers();
}

}  // namespace host::sdl
