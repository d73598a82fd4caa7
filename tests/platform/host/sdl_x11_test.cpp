// The SDL host on a real X server (a private Xvfb): its wait sleeps on the X connection,
// yet a window timer still comes on time while no X event comes; input, a focus change and
// a wake from another thread end the wait at once (not at the pump the host runs every
// 10 s), and so do input already read from the connection by a round trip, input among
// short waits that find nothing, and an event SDL queued itself; a wait says whether
// anything came; an exposed window shows the last frame again. A second X connection, the
// test's own, moves the pointer, moves the focus and covers the window. SDL's atoms come
// in one round trip (host/sdl/x11_atoms.cpp, linked in as into the executable).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "host/sdl/sdl_window.h"
#include "win32.h"
// Last: Xlib's macros (None, Bool) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint32_t frame_colour = 0x00336699;
// Longer than the host's follow-up pump 250 ms after X traffic: once it has run, a wait
// that missed what came would sleep until the pump of every 10 s.
constexpr milliseconds quiet_for(400);
// What "at once" allows for a loaded machine; far below the 10 s of the next pump.
constexpr milliseconds at_once(500);

pid_t display_server = -1;
Display* own = nullptr;  // the test's own connection
Window shown = 0;        // the host's window
const char* not_ready = "";  // why the suite could not set up, or empty

// Xvfb picks a free display number and writes it to the pipe.
bool start_display() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string fd = std::to_string(fds[1]);
    std::vector<const char*> argv{XVFB, "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                  nullptr};
    bool spawned = posix_spawn(&display_server, XVFB, nullptr, nullptr, const_cast<char**>(argv.data()), environ) == 0;
    close(fds[1]);
    char number[16] = {};
    ssize_t n = spawned ? read(fds[0], number, sizeof number - 1) : 0;
    close(fds[0]);
    if (n <= 0) return false;
    setenv("DISPLAY", (":" + std::string(number, strcspn(number, "\n"))).c_str(), 1);
    return true;
}

class SdlOnX11 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        not_ready = "Xvfb did not start";
        if (!start_display()) return;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        not_ready = "the SDL host did not start on the display";
        if (!host::start()) return;
        std::vector<uint32_t> pixels(800 * 600, frame_colour);
        host::present({pixels.data(), 800, 600, 800});
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        not_ready = "the host made no X11 window";
        if (!SDL_GetWindowWMInfo(host::sdl::window(), &info) || info.subsystem != SDL_SYSWM_X11) return;
        shown = info.info.x11.window;
        not_ready = "the test could not open the display";
        own = XOpenDisplay(nullptr);
        if (!own) return;
        not_ready = "";
        drain_for(milliseconds(300));  // the map and its expose
    }
    static void TearDownTestSuite() {
        if (own) XCloseDisplay(own);
        host::stop();
        if (display_server > 0) {
            kill(display_server, SIGTERM);
            waitpid(display_server, nullptr, 0);
        }
    }
    void SetUp() override { ASSERT_STREQ(not_ready, ""); }

    // Waits and takes every event for `time`.
    static std::vector<host::Event> drain_for(milliseconds time) {
        std::vector<host::Event> events;
        for (auto end = Clock::now() + time; Clock::now() < end;) {
            host::wait_for_event(10);
            host::Event event;
            while (host::poll_event(event)) events.push_back(event);
        }
        return events;
    }
    // Lets the host's own pumps fall quiet, then takes what is queued: the next wait lasts
    // until the host's pump of every 10 s.
    static void fall_quiet() {
        drain_for(milliseconds(20));
        std::this_thread::sleep_for(quiet_for);
        host::Event event;
        while (host::poll_event(event)) {
        }
    }
    // Waits (and takes events) until one of `kind` comes or `limit` passes; the time it took.
    static milliseconds time_until(host::EventKind kind, milliseconds limit, host::Event* got = nullptr) {
        auto start = Clock::now();
        while (Clock::now() - start < limit) {
            host::wait_for_event(int(limit.count()));
            host::Event event;
            while (host::poll_event(event)) {
                if (event.kind != kind) continue;
                if (got) *got = event;
                return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
            }
        }
        return limit;
    }
    // Runs `action` on the test's own connection after `delay`, on another thread.
    static std::thread after(milliseconds delay, void (*action)()) {
        return std::thread([delay, action] {
            std::this_thread::sleep_for(delay);
            action();
        });
    }
};

TEST_F(SdlOnX11, a_window_timer_comes_on_time_while_no_x_event_comes) {
    fall_quiet();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, nullptr);
    std::vector<Clock::time_point> arrivals{Clock::now()};
    MSG msg;
    while (arrivals.size() < 9 && GetMessageA(&msg, nullptr, 0, 0) > 0)
        if (msg.message == WM_TIMER) arrivals.push_back(Clock::now());
    KillTimer(nullptr, timer);
    for (size_t k = 1; k < arrivals.size(); ++k) {
        auto gap = std::chrono::duration_cast<milliseconds>(arrivals[k] - arrivals[k - 1]);
        EXPECT_GE(gap.count(), 45) << "timer message " << k;
        EXPECT_LT(gap.count(), 250) << "timer message " << k;
    }
}

TEST_F(SdlOnX11, pointer_input_ends_the_wait_at_once) {
    fall_quiet();
    std::thread mover = after(milliseconds(50), [] {
        XWarpPointer(own, None, shown, 0, 0, 0, 0, 200, 150);
        XSync(own, False);
    });
    host::Event got;
    milliseconds took = time_until(host::EventKind::MouseMove, milliseconds(3000), &got);
    mover.join();
    EXPECT_LT(took, milliseconds(50) + at_once);
    EXPECT_EQ(got.x, 200);
    EXPECT_EQ(got.y, 150);
}

TEST_F(SdlOnX11, input_read_from_the_connection_by_a_round_trip_ends_the_wait_at_once) {
    fall_quiet();
    XWarpPointer(own, None, shown, 0, 0, 0, 0, 120, 90);
    XSync(own, False);
    // The host's own round trip reads the motion into Xlib's queue; the socket is quiet again.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(host::sdl::window(), &info));
    XSync(info.info.x11.display, False);
    host::Event got;
    milliseconds took = time_until(host::EventKind::MouseMove, milliseconds(3000), &got);
    EXPECT_LT(took, at_once);
    EXPECT_EQ(got.x, 120);
    EXPECT_EQ(got.y, 90);
}

TEST_F(SdlOnX11, input_among_short_waits_that_find_nothing_is_taken_at_once) {
    fall_quiet();
    // Waits of a window timer's kind: most end at their timeout with nothing to read.
    std::thread mover = after(milliseconds(110), [] {
        XWarpPointer(own, None, shown, 0, 0, 0, 0, 310, 220);
        XSync(own, False);
    });
    auto start = Clock::now();
    std::optional<host::Event> got;
    while (!got && Clock::now() - start < milliseconds(3000)) {
        host::wait_for_event(20);
        host::Event event;
        while (host::poll_event(event))
            if (event.kind == host::EventKind::MouseMove) got = event;
    }
    auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    mover.join();
    ASSERT_TRUE(got) << "no pointer motion";
    EXPECT_LT(took, milliseconds(110) + at_once);
    EXPECT_EQ(got->x, 310);
    EXPECT_EQ(got->y, 220);
}

// SDL queues some events itself while the program calls it (a window shown or resized),
// with nothing on the connection.
TEST_F(SdlOnX11, an_event_sdl_queued_between_waits_ends_the_next_wait_at_once) {
    fall_quiet();
    host::wait_for_event(20);
    host::Event event;
    while (host::poll_event(event)) {
    }
    SDL_Event queued{};
    queued.type = SDL_WINDOWEVENT;
    queued.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    queued.window.windowID = SDL_GetWindowID(host::sdl::window());
    ASSERT_EQ(SDL_PushEvent(&queued), 1);
    EXPECT_LT(time_until(host::EventKind::FocusLost, milliseconds(3000)), at_once);
}

TEST_F(SdlOnX11, a_focus_change_ends_the_wait_at_once) {
    for (bool gain : {false, true}) {  // the window has the focus from the start
        fall_quiet();
        XSetInputFocus(own, gain ? shown : None, RevertToNone, CurrentTime);
        XSync(own, False);
        milliseconds took = time_until(gain ? host::EventKind::FocusGained : host::EventKind::FocusLost,
                                       milliseconds(3000));
        EXPECT_LT(took, at_once) << (gain ? "gained" : "lost");
    }
}

TEST_F(SdlOnX11, a_wake_from_another_thread_ends_the_wait_at_once) {
    fall_quiet();
    auto start = Clock::now();
    std::thread waker = after(milliseconds(50), [] { host::wake(); });
    host::wait_for_event(5000);
    auto took = Clock::now() - start;
    waker.join();
    EXPECT_LT(took, milliseconds(50) + at_once);
    host::Event event;
    EXPECT_FALSE(host::poll_event(event)) << "the wake is no event of its own";
}

// The layer skips its look at the host after a wait that found nothing, so a wait that
// missed input, a wake or an event SDL queued would leave it unread until a later wait.
TEST_F(SdlOnX11, a_wait_says_whether_anything_came) {
    struct Case {
        const char* name;
        void (*before)();  // done before the wait, or null
        void (*during)();  // done on another thread 20 ms into the wait, or null
        bool came;
    };
    const Case cases[] = {
        {"nothing", nullptr, nullptr, false},
        {"an event SDL queued",
         [] {
             SDL_Event queued{};
             queued.type = SDL_WINDOWEVENT;
             queued.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
             queued.window.windowID = SDL_GetWindowID(host::sdl::window());
             SDL_PushEvent(&queued);
         },
         nullptr, true},
        {"a wake", nullptr, [] { host::wake(); }, true},
        {"pointer motion", nullptr,
         [] {
             XWarpPointer(own, None, shown, 0, 0, 0, 0, 240, 160);
             XSync(own, False);
         },
         true},
    };
    for (const Case& c : cases) {
        fall_quiet();
        if (c.before) c.before();
        std::thread other;
        if (c.during) other = after(milliseconds(20), c.during);
        bool came = host::wait_for_event(c.during ? 5000 : 30);
        if (other.joinable()) other.join();
        EXPECT_EQ(came, c.came) << c.name;
    }
}

TEST_F(SdlOnX11, a_window_covered_and_uncovered_shows_the_last_frame_again) {
    XSelectInput(own, shown, ExposureMask);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0x00FF0000;
    Window cover = XCreateWindow(own, DefaultRootWindow(own), 0, 0, 1024, 768, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(own, cover);
    XSync(own, False);
    drain_for(milliseconds(100));
    XDestroyWindow(own, cover);
    XSync(own, False);
    drain_for(milliseconds(300));
    XEvent event;
    ASSERT_TRUE(XCheckWindowEvent(own, shown, ExposureMask, &event)) << "the window was not exposed";
    XImage* image = XGetImage(own, shown, 0, 0, 800, 600, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
        EXPECT_EQ(XGetPixel(image, x, y) & 0xFFFFFF, frame_colour) << x << "," << y;
    XDestroyImage(image);
}

// The first atom asked for on a connection brings all of SDL's: another of them then
// needs no request, one not in the list still does, and each is the server's own.
TEST_F(SdlOnX11, the_first_atom_asked_for_brings_all_of_sdls_in_one_round_trip) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    Atom first = XInternAtom(display, "WM_PROTOCOLS", False);
    unsigned long next = NextRequest(display);
    Atom cached = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    EXPECT_EQ(NextRequest(display), next) << "answered from Xlib's cache";
    Atom asked = XInternAtom(display, "MELLOWTINT_TEST_ATOM", False);
    EXPECT_GT(NextRequest(display), next) << "an atom not in the list is asked for";
    const std::pair<Atom, const char*> atoms[] = {
        {first, "WM_PROTOCOLS"}, {cached, "_NET_WM_STATE_FULLSCREEN"}, {asked, "MELLOWTINT_TEST_ATOM"}};
    for (auto [atom, name] : atoms) {
        char* known = XGetAtomName(own, atom);
        EXPECT_STREQ(known, name);
        XFree(known);
    }
    XCloseDisplay(display);
}

}  // namespace
