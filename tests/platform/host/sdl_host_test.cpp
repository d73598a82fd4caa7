// The SDL host on SDL's dummy video driver: keys become virtual-key codes with the
// characters they type, repeats are flagged, the mouse and focus come through, a wake
// from another thread ends a wait, and the window manager runs on top of it. The window
// comes with the first frame (each test runs in a process of its own), windowed or
// covering the display with the screen scaled into it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/host.h"
#include "host/sdl/placement.h"
#include "host/sdl/sdl_video.h"
#include "win32.h"

namespace {

// The window surface as 0x00RRGGBB pixels.
std::vector<uint32_t> window_pixels(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    std::vector<uint32_t> pixels(size_t(surface->w) * surface->h);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGB888, pixels.data(), surface->w * 4);
    return pixels;
}

class SdlHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(host::start());
    }
    void SetUp() override {
        host::Event ignored;
        while (host::poll_event(ignored)) {
        }
    }

    static void push_key(Uint32 type, SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
};

struct KeyCase {
    SDL_Keycode sym;
    Uint16 mod;
    int virtual_key;
    unsigned character;
};

class SdlKeys : public SdlHost, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeys, a_key_press_gives_its_virtual_key_and_character) {
    const KeyCase& c = GetParam();
    push_key(SDL_KEYDOWN, c.sym, c.mod);
    host::Event event;
    ASSERT_TRUE(host::poll_event(event));
    EXPECT_EQ(event.kind, host::EventKind::KeyDown);
    EXPECT_EQ(event.virtual_key, c.virtual_key);
    EXPECT_EQ(event.character, c.character);
    EXPECT_FALSE(event.repeat);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdlKeys,
    ::testing::Values(KeyCase{SDLK_q, KMOD_NONE, 'Q', 'q'}, KeyCase{SDLK_q, KMOD_LSHIFT, 'Q', 'Q'},
                      KeyCase{SDLK_c, KMOD_CAPS, 'C', 'C'}, KeyCase{SDLK_p, KMOD_LCTRL, 'P', 0},
                      KeyCase{SDLK_1, KMOD_RSHIFT, '1', '!'}, KeyCase{SDLK_SPACE, KMOD_NONE, VK_SPACE, ' '},
                      KeyCase{SDLK_RETURN, KMOD_NONE, VK_RETURN, '\r'}, KeyCase{SDLK_KP_ENTER, KMOD_NONE, VK_RETURN, '\r'},
                      KeyCase{SDLK_ESCAPE, KMOD_NONE, VK_ESCAPE, 0x1B}, KeyCase{SDLK_PAGEDOWN, KMOD_NONE, VK_NEXT, 0},
                      KeyCase{SDLK_PAGEUP, KMOD_NONE, VK_PRIOR, 0}, KeyCase{SDLK_DOWN, KMOD_NONE, VK_DOWN, 0}));

TEST_F(SdlHost, a_held_key_repeats_and_its_release_types_nothing) {
    push_key(SDL_KEYDOWN, SDLK_PAGEDOWN, KMOD_NONE, 1);
    push_key(SDL_KEYUP, SDLK_a, KMOD_NONE);
    host::Event event;
    ASSERT_TRUE(host::poll_event(event));
    EXPECT_TRUE(event.repeat);
    ASSERT_TRUE(host::poll_event(event));
    EXPECT_EQ(event.kind, host::EventKind::KeyUp);
    EXPECT_EQ(event.virtual_key, 'A');
    EXPECT_EQ(event.character, 0u);
}

TEST_F(SdlHost, mouse_buttons_focus_and_the_close_request_come_through) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 330;
    e.button.y = 561;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    host::Event event;
    ASSERT_TRUE(host::poll_event(event));
    EXPECT_EQ(event.kind, host::EventKind::ButtonDown);
    EXPECT_EQ(event.x, 330);
    EXPECT_EQ(event.y, 561);
    int x = 0, y = 0;
    host::mouse_position(x, y);
    EXPECT_EQ(x, 330);
    ASSERT_TRUE(host::poll_event(event));
    EXPECT_EQ(event.kind, host::EventKind::FocusLost);
    ASSERT_TRUE(host::poll_event(event));
    EXPECT_EQ(event.kind, host::EventKind::Close);
}

TEST_F(SdlHost, a_wake_from_another_thread_ends_a_wait_without_a_timeout) {
    auto start = std::chrono::steady_clock::now();
    std::thread waker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        host::wake();
    });
    host::wait_for_event(5000);
    waker.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    host::Event event;
    EXPECT_FALSE(host::poll_event(event)) << "the wake is no event of its own";
}

LRESULT CALLBACK plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(SdlHost, the_window_manager_turns_sdl_keys_into_key_and_char_messages) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = plain;
    wc.lpszClassName = "SdlPlain";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "SdlPlain", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_EQ(GetFocus(), hwnd);
    push_key(SDL_KEYDOWN, SDLK_i, KMOD_NONE);
    std::vector<std::pair<UINT, WPARAM>> seen;
    MSG msg;
    while (seen.size() < 2 && GetMessageA(&msg, nullptr, 0, 0)) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) seen.push_back({msg.message, msg.wParam});
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'I'}, {WM_CHAR, 'i'}}));
    DestroyWindow(hwnd);
}

TEST_F(SdlHost, the_first_frame_shows_an_800_by_600_window_and_a_present_draws_the_changed_rows) {
    if (SDL_GetWindowFromID(1)) GTEST_SKIP() << "an earlier test in this process made the window";
    std::vector<uint32_t> pixels(800 * 600, 0x00FF8000);
    host::present({pixels.data(), 800, 600, 800});
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Mellowtint");
    pixels[599 * 800 + 799] = 0x00123456;
    host::present({pixels.data(), 800, 600, 800});
    std::vector<uint32_t> shown = window_pixels(window);
    EXPECT_EQ(shown[300 * 800 + 400] & 0xFFFFFF, 0xFF8000u);
    EXPECT_EQ(shown[599 * 800 + 799] & 0xFFFFFF, 0x123456u);
}

TEST_F(SdlHost, full_screen_fills_the_display_with_the_scaled_screen_and_clicks_map_back) {
    if (SDL_GetWindowFromID(1)) GTEST_SKIP() << "an earlier test in this process made the window";
    ASSERT_TRUE(host::set_fullscreen(true));  // before the first frame, as the program does
    std::vector<uint32_t> pixels(800 * 600, 0x00204080);
    pixels[0] = 0x00FFFFFF;
    host::present({pixels.data(), 800, 600, 800});
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, display.w);
    EXPECT_EQ(h, display.h);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
    host::sdl::Placement p = host::sdl::place_screen(w, h);
    std::vector<uint32_t> shown = window_pixels(window);
    EXPECT_EQ(shown[size_t(p.y + p.height / 2) * w + p.x + p.width / 2] & 0xFFFFFF, 0x204080u);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = p.x + p.width - 1;
    e.button.y = p.y + p.height - 1;
    SDL_PushEvent(&e);
    host::Event event;
    while (host::poll_event(event) && event.kind != host::EventKind::ButtonDown) {
    }
    EXPECT_EQ(event.kind, host::EventKind::ButtonDown);
    EXPECT_EQ(event.x, 799);
    EXPECT_EQ(event.y, 599);
}

// Fine stripes, which any misplaced or missing pixel of a redraw shows.
std::vector<uint32_t> stripes() {
    std::vector<uint32_t> pixels(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) pixels[size_t(y) * 800 + x] = ((x / 3 + y / 2) % 2) ? 0x00FFFFFF : 0;
    return pixels;
}

// How many window pixels differ from what a whole redraw of `frame` shows (the frame is
// presented again as changed anywhere, which also redraws what the host did not keep).
size_t differing_from_a_whole_redraw(SDL_Window* window, const std::vector<uint32_t>& frame) {
    std::vector<uint32_t> shown = window_pixels(window);
    host::present({frame.data(), 800, 600, 800});
    host::sdl::show_last_frame();
    std::vector<uint32_t> whole = window_pixels(window);
    if (shown.size() != whole.size()) return SIZE_MAX;
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += shown[i] != whole[i];
    return differing;
}

TEST_F(SdlHost, drawing_only_the_changed_rows_gives_the_picture_a_whole_redraw_gives) {
    if (SDL_GetWindowFromID(1)) GTEST_SKIP() << "an earlier test in this process made the window";
    ASSERT_TRUE(host::set_fullscreen(true));  // 1024 x 768 on the dummy driver: smooth scaling
    std::vector<uint32_t> pixels = stripes();
    host::present({pixels.data(), 800, 600, 800});
    for (int y = 101; y < 207; ++y)
        for (int x = 0; x < 800; ++x) pixels[size_t(y) * 800 + x] = (x + y) % 5 ? 0x00FF2000 : 0x000020FF;
    host::present({pixels.data(), 800, 600, 800});
    EXPECT_EQ(differing_from_a_whole_redraw(SDL_GetWindowFromID(1), pixels), 0u);
}

// A resize gives the window a new, black surface: the host draws the last frame into it
// again, whole, from the frame's own pixels, with no new present.
TEST_F(SdlHost, a_resized_window_shows_the_last_frame_drawn_whole_at_its_new_size) {
    if (SDL_GetWindowFromID(1)) GTEST_SKIP() << "an earlier test in this process made the window";
    std::vector<uint32_t> pixels = stripes();
    host::present({pixels.data(), 800, 600, 800});
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    std::array<host::TileChange, host::tiles_across * host::tiles_down> changes{};
    changes[0] = {0, 0, 1, 1};  // a present after the first names only what changed
    pixels[0] = 0x00FF2000;
    host::present({pixels.data(), 800, 600, 800, changes.data()});
    SDL_SetWindowSize(window, 1024, 768);
    host::Event ignored;
    while (host::poll_event(ignored)) {
    }
    ASSERT_EQ(SDL_GetWindowSurface(window)->w, 1024);
    EXPECT_EQ(differing_from_a_whole_redraw(window, pixels), 0u);
}

// Adds pixel (x, y) to the changed part of its tile.
void mark(std::array<host::TileChange, host::tiles_across * host::tiles_down>& changes, int x, int y) {
    const auto left = uint8_t(x % host::tile_width), top = uint8_t(y % host::tile_height);
    changes[size_t(y / host::tile_height) * host::tiles_across + x / host::tile_width].add(
        {left, top, uint8_t(left + 1), uint8_t(top + 1)});
}

// A fill step: a ring of single pixels changes, and the frame names only the parts of
// the tiles it touched, exactly or, `with_unchanged`, as a part drawn on that also
// carries unchanged pixels. Drawn part by part, the window shows what a whole redraw of
// the frame shows.
void expect_changed_tiles_drawn_as_a_whole_redraw_would(SDL_Window* window, bool with_unchanged) {
    std::vector<uint32_t> pixels = stripes();
    host::present({pixels.data(), 800, 600, 800});
    std::array<host::TileChange, host::tiles_across * host::tiles_down> changes{};
    for (int t = -250; t <= 250; ++t)  // a diamond of radius 250 around the centre
        for (int y : {300 - (250 - std::abs(t)), 300 + (250 - std::abs(t))}) {
            pixels[size_t(y) * 800 + 400 + t] = 0x00FF2000;
            mark(changes, 400 + t, y);
            if (with_unchanged) mark(changes, 400 + t + 3, y + 2);
        }
    pixels[599 * 800 + 799] = 0x000020FF;  // the last tile
    mark(changes, 799, 599);
    host::present({pixels.data(), 800, 600, 800, changes.data()});
    EXPECT_EQ(differing_from_a_whole_redraw(window, pixels), 0u);
}

TEST_F(SdlHost, drawing_only_the_changed_tiles_gives_the_picture_a_whole_redraw_gives_at_the_screens_size) {
    if (SDL_GetWindowFromID(1)) GTEST_SKIP() << "an earlier test in this process made the window";
    std::vector<uint32_t> black(800 * 600, 0);
    host::present({black.data(), 800, 600, 800});
    expect_changed_tiles_drawn_as_a_whole_redraw_would(SDL_GetWindowFromID(1), false);
}

TEST_F(SdlHost, drawing_only_the_changed_tiles_gives_the_picture_a_whole_redraw_gives_when_smoothly_scaled) {
    if (SDL_GetWindowFromID(1)) GTEST_SKIP() << "an earlier test in this process made the window";
    ASSERT_TRUE(host::set_fullscreen(true));  // 1024 x 768 on the dummy driver
    std::vector<uint32_t> black(800 * 600, 0);
    host::present({black.data(), 800, 600, 800});
    expect_changed_tiles_drawn_as_a_whole_redraw_would(SDL_GetWindowFromID(1), false);
}

TEST_F(SdlHost, drawing_only_the_drawn_parts_gives_the_picture_a_whole_redraw_gives_when_smoothly_scaled) {
    if (SDL_GetWindowFromID(1)) GTEST_SKIP() << "an earlier test in this process made the window";
    ASSERT_TRUE(host::set_fullscreen(true));
    std::vector<uint32_t> black(800 * 600, 0);
    host::present({black.data(), 800, 600, 800});
    expect_changed_tiles_drawn_as_a_whole_redraw_would(SDL_GetWindowFromID(1), true);
}

}  // namespace
