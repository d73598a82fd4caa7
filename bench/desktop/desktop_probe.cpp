// One measured run of a desktop program on an X display (Xvfb): starts the command,
// watches the screen through XShm and drives it with XTest, and prints what it saw as
// name=value lines. measure.sh runs it and takes the medians. The screen is read when
// the server reports drawing on it (DAMAGE), not polled: a whole-screen read every
// millisecond kept the server so busy that the program's own requests waited behind
// it (SDL's video start took 70-140 ms beside such a reader, 6-10 ms without).
//
//   desktop_probe [options] -- command [args...]
//     --logical WxH    the program's own screen size, scaled into its window (default:
//                      the window's size); actions use these coordinates
//     --input ACTION   sent every 25 ms from the first frame until a fifth of the
//                      window differs from that frame: start_to_intro_ms, start_to_input_ms,
//                      and peak RSS and threads just before that change
//     --fill X,Y       then, once the screen is still, a click: click_to_fill_ms, and
//                      fill_cpu_ms, the processor time until the screen is still again
//     --use FILE       then the actions of FILE (one a line): peak RSS and threads after
//     --idle S         then S seconds of idling: idle_cpu_percent
//     --log FILE       where the command's output goes (default: nowhere)
// Actions: "key NAME" (an X keysym name), "click X Y", "move X Y", "wait MS".
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

Display* display = nullptr;
Window root = 0;
int screen_w = 0, screen_h = 0;
pid_t child = 0;

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void sleep_ms(double ms) {
    timespec t{time_t(ms / 1000), long((ms - double(time_t(ms / 1000)) * 1000) * 1e6)};
    nanosleep(&t, nullptr);
}

[[noreturn]] void fail(const char* what) {
    fprintf(stderr, "desktop_probe: %s\n", what);
    if (child > 0) kill(-child, SIGKILL);
    exit(1);
}

// ---- the screen ------------------------------------------------------------------

struct ScreenGrabber {
    XShmSegmentInfo shm{};
    XImage* image = nullptr;

    ScreenGrabber() {
        image = XShmCreateImage(display, DefaultVisual(display, DefaultScreen(display)),
                                DefaultDepth(display, DefaultScreen(display)), ZPixmap, nullptr, &shm, screen_w,
                                screen_h);
        if (!image) fail("no XShm image");
        shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        if (!XShmAttach(display, &shm)) fail("XShmAttach failed");
        XSync(display, False);
        shmctl(shm.shmid, IPC_RMID, nullptr);
    }
    std::vector<uint32_t> grab() {
        XShmGetImage(display, root, image, 0, 0, AllPlanes);
        std::vector<uint32_t> pixels(size_t(screen_w) * screen_h);
        for (int y = 0; y < screen_h; ++y)
            memcpy(&pixels[size_t(y) * screen_w], image->data + size_t(y) * image->bytes_per_line,
                   size_t(screen_w) * 4);
        return pixels;
    }
};

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// ---- drawing on the screen, as the server reports it ------------------------------

int damage_event = 0;
Damage damage = 0;

void watch_drawing() {
    int error_base = 0;
    if (!XDamageQueryExtension(display, &damage_event, &error_base)) fail("no DAMAGE extension");
    damage = XDamageCreate(display, root, XDamageReportNonEmpty);
    XSync(display, False);
}

// Waits until something has been drawn on the screen since the last call, or until
// `until_ms` (now_ms()'s clock). True when drawn: a grab made after it shows the drawing.
bool wait_drawn(double until_ms) {
    for (;;) {
        bool drawn = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            drawn |= event.type == damage_event + XDamageNotify;
        }
        if (drawn) {
            XDamageSubtract(display, damage, None, None);  // before the grab, in request order
            return true;
        }
        double left = until_ms - now_ms();
        if (left <= 0) return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(std::ceil(left)));
    }
}

size_t changed_pixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Area& area) {
    size_t count = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            size_t i = size_t(y) * screen_w + x;
            count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
        }
    return count;
}

// ---- the program's window and its coordinates --------------------------------------

Area window_area;
int logical_w = 0, logical_h = 0;

// The largest mapped top-level window of the display: the program's, on a display of its own.
bool find_window() {
    Window root_return, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root_return, &parent, &children, &count)) return false;
    Area best;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width * a.height > best.w * best.h) best = {a.x, a.y, a.width, a.height};
    }
    if (children) XFree(children);
    if (best.w == 0) return false;
    best.w = std::min(best.w, screen_w - std::max(best.x, 0));
    best.h = std::min(best.h, screen_h - std::max(best.y, 0));
    best.x = std::max(best.x, 0);
    best.y = std::max(best.y, 0);
    window_area = best;
    return true;
}

// A logical point of the program's screen, scaled and letterboxed into its window.
void to_screen(int lx, int ly, int& sx, int& sy) {
    int w = logical_w ? logical_w : window_area.w, h = logical_h ? logical_h : window_area.h;
    double scale = std::min(double(window_area.w) / w, double(window_area.h) / h);
    sx = window_area.x + int((window_area.w - w * scale) / 2 + (lx + 0.5) * scale);
    sy = window_area.y + int((window_area.h - h * scale) / 2 + (ly + 0.5) * scale);
}

void move_to(int lx, int ly) {
    int sx, sy;
    to_screen(lx, ly, sx, sy);
    XTestFakeMotionEvent(display, DefaultScreen(display), sx, sy, CurrentTime);
    XFlush(display);
}

void act(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "key") {
        std::string name;
        in >> name;
        KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
        if (!code) fail(("no key " + name).c_str());
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    } else if (verb == "click" || verb == "move") {
        int x = 0, y = 0;
        in >> x >> y;
        move_to(x, y);
        if (verb == "click") {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XFlush(display);
        }
    } else if (verb == "wait") {
        double ms = 0;
        in >> ms;
        sleep_ms(ms);
    } else if (!verb.empty() && verb[0] != '#') {
        fail(("unknown action: " + line).c_str());
    }
}

// ---- the process ---------------------------------------------------------------------

long status_field(const char* name) {
    std::ifstream in("/proc/" + std::to_string(child) + "/status");
    std::string line;
    size_t n = strlen(name);
    while (std::getline(in, line))
        if (line.compare(0, n, name) == 0 && line[n] == ':') return atol(line.c_str() + n + 1);
    return -1;
}

// The processor time of the program's threads, in nanoseconds from the scheduler's own
// count (the utime and stime of /proc/PID/stat move in 10 ms ticks, too coarse for a
// fill); a thread that ends between two readings takes its time with it.
double cpu_seconds() {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(child) + "/task", error);
    if (error) fail("the program has ended");
    double ns = 0;
    for (const auto& task : tasks) {
        std::ifstream in(task.path() / "schedstat");
        double run_ns = 0;
        if (in >> run_ns) ns += run_ns;
    }
    return ns / 1e9;
}

void start(char** argv, const std::string& log) {
    child = fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
        setpgid(0, 0);
        int out = open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execvp(argv[0], argv);
        _exit(127);
    }
    setpgid(child, child);
}

int exit_status = -1;

bool running() {
    if (exit_status >= 0) return false;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0) return true;
    exit_status = status;
    return false;
}

void stop() {
    if (!running()) return;
    kill(-child, SIGTERM);
    for (int i = 0; i < 100 && running(); ++i) sleep_ms(20);
    if (running()) {
        kill(-child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

// Waits until the screen has not changed for `still_ms`.
std::vector<uint32_t> wait_still(ScreenGrabber& screen, double still_ms, double timeout_ms) {
    std::vector<uint32_t> last = screen.grab();
    double since = now_ms(), deadline = since + timeout_ms;
    while (now_ms() - since < still_ms && now_ms() < deadline) {
        if (!wait_drawn(std::min(since + still_ms, deadline))) continue;
        std::vector<uint32_t> next = screen.grab();
        if (next != last) {
            last = std::move(next);
            since = now_ms();
        }
    }
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input = "key Return", use_file, log;
    int fill_x = -1, fill_y = -1;
    double idle_s = 0;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) fail("an option lacks its value");
        const char* value = argv[++i];
        if (option == "--logical") sscanf(value, "%dx%d", &logical_w, &logical_h);
        else if (option == "--input") input = value;
        else if (option == "--fill") sscanf(value, "%d,%d", &fill_x, &fill_y);
        else if (option == "--use") use_file = value;
        else if (option == "--idle") idle_s = atof(value);
        else if (option == "--log") log = value;
        else fail("unknown option");
    }
    if (i + 1 >= argc) fail("no command after --");
    for (int tries = 0; tries < 20 && !display; ++tries) {
        display = XOpenDisplay(nullptr);
        if (!display) sleep_ms(100);
    }
    if (!display) fail("no X display");
    root = DefaultRootWindow(display);
    screen_w = DisplayWidth(display, DefaultScreen(display));
    screen_h = DisplayHeight(display, DefaultScreen(display));
    ScreenGrabber screen;
    Area whole{0, 0, screen_w, screen_h};
    watch_drawing();

    std::vector<uint32_t> blank = screen.grab();
    double t0 = now_ms();
    start(argv + i + 1, log);
    std::vector<uint32_t> frame;
    for (;;) {
        if (!running()) {
            fprintf(stderr, "desktop_probe: the program ended before it showed anything (wait status %d)\n",
                    exit_status);
            exit(1);
        }
        if (now_ms() - t0 > 60000) fail("nothing shown in 60 s");
        if (!wait_drawn(now_ms() + 10)) continue;  // waking now and then to see that it runs
        frame = screen.grab();
        if (changed_pixels(frame, blank, whole)) break;
    }
    printf("start_to_intro_ms=%.1f\n", now_ms() - t0);
    if (!find_window()) window_area = whole;

    // Input: the probe until a fifth of the window differs from the first frame.
    long rss = 0, threads = 0;
    double next_probe = 0;
    size_t reaction = size_t(window_area.w) * window_area.h / 5;
    for (;;) {
        if (now_ms() - t0 > 60000) fail("no reaction to input in 60 s");
        if (now_ms() >= next_probe) {
            rss = status_field("VmHWM");
            threads = status_field("Threads");
            act(input);
            next_probe = now_ms() + 25;
        }
        if (!wait_drawn(next_probe)) continue;
        if (changed_pixels(screen.grab(), frame, window_area) >= reaction) break;
    }
    printf("start_to_input_ms=%.1f\nrss_intro_mib=%.1f\nthreads_intro=%ld\n", now_ms() - t0, rss / 1024.0, threads);

    if (fill_x >= 0) {
        move_to(fill_x, fill_y);
        std::vector<uint32_t> still = wait_still(screen, 500, 20000);
        double cpu = cpu_seconds();
        act("click " + std::to_string(fill_x) + " " + std::to_string(fill_y));
        double clicked = now_ms();
        for (;;) {
            if (now_ms() - clicked > 10000) fail("the fill changed nothing in 10 s");
            if (wait_drawn(clicked + 10000) && changed_pixels(screen.grab(), still, window_area)) break;
        }
        printf("click_to_fill_ms=%.1f\n", now_ms() - clicked);
        wait_still(screen, 500, 20000);
        printf("fill_cpu_ms=%.1f\n", 1000 * (cpu_seconds() - cpu));
    }
    if (!use_file.empty()) {
        std::ifstream in(use_file);
        if (!in) fail("cannot read the use file");
        std::string line;
        while (std::getline(in, line)) act(line);
        printf("rss_use_mib=%.1f\nthreads_use=%ld\n", status_field("VmHWM") / 1024.0, status_field("Threads"));
    }
    if (idle_s > 0) {
        wait_still(screen, 500, 20000);
        double cpu = cpu_seconds(), wall = now_ms();
        sleep_ms(idle_s * 1000);
        printf("idle_cpu_percent=%.2f\n", 100 * (cpu_seconds() - cpu) / ((now_ms() - wall) / 1000));
    }
    if (!running()) {
        fprintf(stderr, "desktop_probe: the program ended during the run (wait status %d)\n", exit_status);
        return 1;
    }
    stop();
    return 0;
}
