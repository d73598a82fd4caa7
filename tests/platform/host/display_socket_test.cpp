// Whether the display the environment names answers, by its local socket: a listening
// X server (abstract or file socket) or Wayland compositor does, a missing or remote one
// does not, and a windowless driver needs none.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/sdl/display_socket.h"

namespace {

namespace fs = std::filesystem;

// A Unix socket that listens at path (abstract: without a file) until destroyed.
class Listener {
public:
    // Binds and listens at once. The path has to fit in sun_path with one byte to spare.
    Listener(const std::string& path, bool abstract) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
        // Both kinds add one byte to the path, but a different one: an abstract name starts with a
        // zero byte and has no terminator, while a file path counts its ending null. Every byte
        // within the length belongs to an abstract name, so a longer length would bind another
        // name.
        auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size() + (abstract ? 0 : 1));
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), length), 0) << path;
        // Nothing accepts here; a client's connect still succeeds while the queue has room.
        EXPECT_EQ(listen(fd_, 4), 0);
    }
    // Closing frees an abstract name, but a socket file stays until it is removed.
    ~Listener() { close(fd_); }

private:
    int fd_ = -1;
};

// An empty value unsets the variable, so "" in a case means not set at all.
void set(const char* name, const std::string& value) {
    if (value.empty()) {
        unsetenv(name);
    } else {
        setenv(name, value.c_str(), 1);
    }
}

TEST(DisplaySocket, answers_for_a_listening_local_display_only) {
    // The process id keeps parallel runs apart: id 12345 gives display 52345 and the absent one
    // 52346.
    const int x = 50000 + getpid() % 10000, absent = x + 1;
    const fs::path dir = fs::temp_directory_path() / ("display-socket-test-" + std::to_string(getpid()));
    // The folder has to exist before the compositor's socket is bound in it.
    fs::create_directories(dir);
    Listener x_server("/tmp/.X11-unix/X" + std::to_string(x), true);
    Listener compositor((dir / "wayland-9").string(), false);
    struct Case {
        const char* name;
        std::string display, wayland, runtime, driver;
        bool answers;
    };
    const std::string local = ":" + std::to_string(x), missing = ":" + std::to_string(absent);
    const Case cases[] = {
        {"the local X server", local, "", "", "", true},
        {"its screen 0", local + ".0", "", "", "", true},
        {"named unix:N", "unix" + local, "", "", "", true},
        {"no server of that number", missing, "", "", "", false},
        {"a remote one", "otherhost" + local, "", "", "", false},
        {"not a display", ":x1", "", "", "", false},
        {"nothing named", "", "", "", "", false},
        {"Wayland in the runtime folder", missing, "wayland-9", dir.string(), "", true},
        {"Wayland by its path", "", (dir / "wayland-9").string(), "", "", true},
        {"no such compositor", "", "wayland-8", dir.string(), "", false},
        {"a windowless driver", "", "", "", "dummy", true},
    };
    // The environment lasts from case to case, so each case sets all four variables.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("XDG_RUNTIME_DIR", c.runtime);
        set("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(host::sdl::display_socket_answers(), c.answers);
    }
    // Takes the compositor's socket file along with the folder.
    fs::remove_all(dir);
}

}  // namespace
