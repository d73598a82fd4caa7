// Window calls across running instances (see remote_window.h). The serving process
// accepts connections on a thread of its own, which hands each request to the message
// loop (waking it) and writes back the answer; the calls themselves run on the
// windows' thread. A request to a busy loop waits up to a few seconds.
#include "user/remote_window.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "host/host.h"
#include "kernel/instance_directory.h"
#include "user/window_manager.h"

namespace user {
namespace {

// Carries one window call per connection as a fixed-size Request, answered by a fixed-size Answer.
// On the serving side the accept thread puts a pointer to a PendingRequest on its own stack into
// the shared Service and sleeps; serve_remote_requests, on the loop's thread, takes it, runs the
// call and marks it done under the mutex. On the asking side call_remote_window connects, sends
// and reads, turning a failure into nullopt. This timeout bounds the socket reads of both sides
// and the wait for the loop.
constexpr int answer_timeout_s = 3;

// Sent as raw bytes, so both processes must agree on the order and size of the fields, here and in
// Answer.
struct Request {
    int32_t call = 0;
    uint32_t hwnd = 0;
    int32_t argument = 0;
};

struct Answer {
    int32_t found = 0;
    int64_t result = 0;
};

struct PendingRequest {
    Request request;
    Answer answer;
    bool done = false;
};

struct Service {
    std::mutex mutex;
    std::condition_variable answered;
    std::deque<PendingRequest*> pending;
    // Lets the loop skip the mutex when nothing waits. It is set and cleared with the mutex held,
    // so clearing it cannot lose a request that is being added.
    std::atomic<bool> has_pending{false};
    bool serving = false;
    // Set on the first attempt to start, even a failed one, so that later windows do not repeat
    // it.
    bool tried = false;
};

Service& service() {
    static Service& instance = *new Service;  // never destroyed: threads and static objects use it at exit
    return instance;
}

std::string socket_path() {
    std::string directory = kernel::instance_directory();
    return directory.empty() ? std::string{} : directory + "/windows.sock";
}

// The path must fit together with its terminating zero; an empty or longer one fails rather than
// being cut.
bool make_address(const std::string& path, sockaddr_un& address) {
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int connect_to(const sockaddr_un& address) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    timeval timeout{answer_timeout_s, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    return fd;
}

// A stream socket may deliver fewer bytes than asked for, so reading goes on until size is
// reached; end of stream, an error or a timeout fails.
bool read_exactly(int fd, void* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = read(fd, static_cast<char*>(data) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// MSG_NOSIGNAL turns a peer that has gone into a failed send instead of a SIGPIPE, which would end
// the process.
bool write_exactly(int fd, const void* data, size_t size) {
    return send(fd, data, size, MSG_NOSIGNAL) == ssize_t(size);
}

// Binds the socket unless a live process already serves it; -1 when not serving.
int bind_service(const sockaddr_un& address) {
    // A stale socket file makes the first bind fail; the second round binds after its removal.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(fd, 8) == 0) return fd;
        close(fd);
        if (errno != EADDRINUSE) return -1;
        int other = connect_to(address);
        if (other >= 0) {
            close(other);
            return -1;  // another instance serves
        }
        unlink(address.sun_path);  // left behind by an instance that has ended
    }
    return -1;
}

void answer_connection(int connection) {
    PendingRequest pending;
    if (!read_exactly(connection, &pending.request, sizeof pending.request)) return;
    Service& s = service();
    std::unique_lock lock(s.mutex);
    s.pending.push_back(&pending);
    s.has_pending = true;
    host::wake();
    if (!s.answered.wait_for(lock, std::chrono::seconds(answer_timeout_s), [&] { return pending.done; })) {
        // The loop did not come round in time: withdraw the request, or, when the loop
        // has just taken it, let it finish.
        auto it = std::find(s.pending.begin(), s.pending.end(), &pending);
        if (it != s.pending.end()) {
            s.pending.erase(it);
            return;
        }
        // No timeout here: the loop's thread holds a pointer to pending, which must stay on this
        // stack until the answer is written.
        s.answered.wait(lock, [&] { return pending.done; });
    }
    lock.unlock();
    write_exactly(connection, &pending.answer, sizeof pending.answer);
}

void accept_loop(int listener) {
    for (;;) {
        int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        timeval timeout{answer_timeout_s, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // Connections are handled one at a time, so at most one request is pending while others
        // wait in the listen backlog.
        answer_connection(connection);
        close(connection);
    }
}

Answer run_locally(const Request& request) {
    HWND hwnd = reinterpret_cast<HWND>(uintptr_t(request.hwnd));
    // A found of 0 tells the asker that the handle is no window of this process; an unknown call
    // number gives the same.
    if (!find_window(hwnd)) return Answer{0, 0};
    switch (RemoteCall(request.call)) {
        case RemoteCall::ShowWindow: return Answer{1, ShowWindow(hwnd, request.argument)};
        case RemoteCall::IsIconic: return Answer{1, IsIconic(hwnd)};
        case RemoteCall::SetForegroundWindow: return Answer{1, SetForegroundWindow(hwnd)};
        case RemoteCall::EnableWindow: return Answer{1, EnableWindow(hwnd, request.argument)};
    }
    return Answer{0, 0};
}

}  // namespace

void start_remote_window_service() {
    Service& s = service();
    if (s.tried) return;
    s.tried = true;
    sockaddr_un address;
    if (!make_address(socket_path(), address)) return;
    int listener = bind_service(address);
    if (listener < 0) return;
    s.serving = true;
    std::thread(accept_loop, listener).detach();
}

void serve_remote_requests() {
    Service& s = service();
    if (!s.has_pending.load(std::memory_order_acquire)) return;
    for (;;) {
        PendingRequest* pending = nullptr;
        {
            std::lock_guard lock(s.mutex);
            if (s.pending.empty()) {
                s.has_pending = false;
                return;
            }
            pending = s.pending.front();
            s.pending.pop_front();
        }
        // Run without the mutex, since the call can run window procedures, which may pump messages
        // and come back into this function.
        Answer answer = run_locally(pending->request);
        std::lock_guard lock(s.mutex);
        pending->answer = answer;
        pending->done = true;
        s.answered.notify_all();
    }
}

std::optional<LRESULT> call_remote_window(RemoteCall call, HWND hwnd, int argument) {
    uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    // Handles travel as 32 bits. A process that serves has no one else to ask, so it gives up at
    // once instead of connecting to itself.
    if (!hwnd || value > 0xFFFFFFFFu || service().serving) return std::nullopt;
    sockaddr_un address;
    if (!make_address(socket_path(), address)) return std::nullopt;
    int fd = connect_to(address);
    if (fd < 0) return std::nullopt;
    Request request{int32_t(call), uint32_t(value), argument};
    Answer answer;
    bool ok = write_exactly(fd, &request, sizeof request) && read_exactly(fd, &answer, sizeof answer);
    close(fd);
    if (!ok || !answer.found) return std::nullopt;
    return LRESULT(answer.result);
}

}  // namespace user
