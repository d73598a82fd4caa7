// The headless host: a script runs one step each time the program waits with nothing to
// do, a pause lets time pass, the end of the script ends the program (or aborts one that
// will not end), frames can be read and written out, message boxes are answered, and
// allocations and timers can be made to fail; a wait says whether an event or a wake came.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "gdi/screen.h"
#include "headless.h"
#include "win32.h"

namespace {

std::vector<std::string> events;

LRESULT CALLBACK note(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) events.push_back("key " + std::to_string(wParam));
    if (message == WM_TIMER) events.push_back("timer");
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A small program: one window, a message loop until WM_QUIT; returns WM_QUIT's code.
int run_program(UINT timer_ms = 0) {
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = note;
        wc.lpszClassName = "Noting";
        return RegisterClassA(&wc);
    }();
    EXPECT_NE(atom, 0);
    HWND hwnd = CreateWindowExA(0, "Noting", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                nullptr);
    if (timer_ms) SetTimer(hwnd, 1, timer_ms, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyWindow(hwnd);
    return int(msg.wParam);
}

class HeadlessHost : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        host::start();
        events.clear();
    }
};

TEST_F(HeadlessHost, each_step_runs_when_the_program_has_nothing_left_to_do) {
    headless::script({
        [] {
            events.push_back("step 1");
            headless::key(VK_SPACE);
            headless::key(VK_UP);
        },
        [] { events.push_back("step 2"); },
    });
    EXPECT_EQ(run_program(), 0) << "the end of the script quits";
    EXPECT_EQ(events, (std::vector<std::string>{"step 1", "key 32", "key 38", "step 2"}));
    EXPECT_TRUE(headless::script_finished());
}

TEST_F(HeadlessHost, a_pause_lets_timers_run_before_the_next_step) {
    int timers_before_check = -1;
    headless::script({headless::pause(120), [&] {
                          timers_before_check = int(std::count(events.begin(), events.end(), "timer"));
                      }});
    run_program(20);
    EXPECT_GE(timers_before_check, 3);
}

TEST_F(HeadlessHost, a_program_that_ignores_the_end_of_its_script_is_stopped_loudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            headless::script({});
            MSG msg;
            for (;;) GetMessageA(&msg, nullptr, 0, 0);  // never leaves
        },
        "script has ended");
}

TEST_F(HeadlessHost, the_presented_screen_can_be_read_and_written_out) {
    int before = headless::frames_presented();
    uint32_t* screen = gdi::screen_pixels();
    screen[10 * gdi::screen_stride() + 20] = 0x123456;
    gdi::mark_screen_changed(RECT{20, 10, 21, 11});
    headless::script({[] {}});
    run_program();
    EXPECT_GT(headless::frames_presented(), before) << "presented before the program waited";
    EXPECT_EQ(headless::pixel(20, 10), 0x123456u);
    EXPECT_EQ(headless::pixel(-1, 0), 0u) << "outside the screen";

    std::string path = testing::TempDir() + "frame.ppm";
    ASSERT_TRUE(headless::write_frame(path));
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    in.seekg((10 * 800 + 20) * 3, std::ios::cur);
    unsigned char rgb[3] = {};
    in.read(reinterpret_cast<char*>(rgb), 3);
    EXPECT_EQ(rgb[0], 0x12);
    EXPECT_EQ(rgb[1], 0x34);
    EXPECT_EQ(rgb[2], 0x56);
    std::remove(path.c_str());
}

// The layer skips its look at the host after a wait that found nothing, so a wait that
// missed an event or a wake would leave it unread until a later wait.
struct WaitCase {
    const char* name;
    void (*before)();  // done before the wait, or null
    void (*during)();  // done on another thread 20 ms into the wait, or null
    bool came;
};

void press_a_key() { headless::key_down('K'); }
void wake_up() { host::wake(); }
void wake_and_wait() {
    host::wake();
    host::wait_for_event(0);
}

class HeadlessWaits : public HeadlessHost, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(HeadlessWaits, a_wait_says_whether_an_event_or_a_wake_came) {
    const WaitCase& c = GetParam();
    host::Event event;
    while (host::poll_event(event)) {  // the focus that starting the host gives
    }
    if (c.before) c.before();
    std::thread other;
    if (c.during) other = std::thread([&c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c.during();
    });
    bool came = host::wait_for_event(c.during ? 5000 : 30);
    if (other.joinable()) other.join();
    EXPECT_EQ(came, c.came) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessWaits,
    ::testing::Values(WaitCase{"nothing", nullptr, nullptr, false}, WaitCase{"a key before", press_a_key, nullptr, true},
                      WaitCase{"a wake before", wake_up, nullptr, true},
                      WaitCase{"a wake an earlier wait took", wake_and_wait, nullptr, false},
                      WaitCase{"a key during", nullptr, press_a_key, true},
                      WaitCase{"a wake during", nullptr, wake_up, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

struct BoxCase {
    unsigned flags;
    int default_answer;
};

class MessageBoxDefaults : public HeadlessHost, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxDefaults, a_box_without_a_scripted_answer_gets_its_default_button) {
    int answer = 0;
    EXPECT_TRUE(host::answer_message_box("text", "caption", GetParam().flags, answer));
    EXPECT_EQ(answer, GetParam().default_answer);
}

INSTANTIATE_TEST_SUITE_P(Types, MessageBoxDefaults,
                         ::testing::Values(BoxCase{MB_OK, IDOK}, BoxCase{MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK},
                                           BoxCase{MB_RETRYCANCEL, IDRETRY}, BoxCase{MB_YESNO, IDYES},
                                           BoxCase{MB_ABORTRETRYIGNORE, IDABORT}));

TEST_F(HeadlessHost, message_boxes_take_the_scripted_answers_in_order_and_are_recorded) {
    headless::answer_message_boxes({IDCANCEL, IDRETRY});
    int a = 0, b = 0, c = 0;
    host::answer_message_box("The file duck.col is missing.", "Mellowtint", MB_OK, a);
    host::answer_message_box("Insufficient memory.", "Mellowtint", MB_RETRYCANCEL, b);
    host::answer_message_box("third", "", MB_OKCANCEL, c);
    EXPECT_EQ(a, IDCANCEL);
    EXPECT_EQ(b, IDRETRY);
    EXPECT_EQ(c, IDOK);
    const auto& boxes = headless::message_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "The file duck.col is missing.");
    EXPECT_EQ(boxes[1].flags, unsigned(MB_RETRYCANCEL));
    EXPECT_EQ(boxes[2].answer, IDOK);
    headless::reset();
    EXPECT_TRUE(headless::message_boxes().empty());
}

// The failures a test can force: of the allocations from a size on, a run after some
// that succeed; smaller ones never count; SetTimer while switched on; reset ends both.
TEST_F(HeadlessHost, forced_failures_hit_the_chosen_allocations_and_timers_until_reset) {
    headless::fail_allocations(1000, 2, 1);
    struct Attempt {
        SIZE_T bytes;
        bool fails;
    };
    for (const Attempt a : {Attempt{999, false}, Attempt{1000, false}, Attempt{4000, true}, Attempt{10, false},
                            Attempt{1000, true}, Attempt{1000, false}}) {
        SetLastError(ERROR_SUCCESS);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, a.bytes);
        EXPECT_EQ(block == nullptr, a.fails) << a.bytes;
        if (block) GlobalFree(block);
        else EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    }

    headless::fail_timers(true);
    EXPECT_EQ(SetTimer(nullptr, 0, 50, nullptr), 0u);
    headless::fail_allocations(1, 5);
    headless::reset();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, nullptr);
    EXPECT_NE(timer, 0u);
    KillTimer(nullptr, timer);
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 10);
    EXPECT_NE(block, nullptr);
    GlobalFree(block);
}

}  // namespace
