// The host interface: what the platform layer needs from the machine it runs on.
// Two hosts implement it, with the same file roles (video, events, cursor, audio, ...):
// host/sdl, a real window with input and an audio device, and host/headless, an
// in-memory framebuffer with scripted input and recorded output for tests.
// Everything above this interface is shared by both hosts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// ---- what the user asked of the host (command-line options) -------------------
struct Options {
    bool windowed = false;  // the screen in a resizable window instead of full screen
    bool music = true;      // false: there is no MIDI output device
};
void set_options(const Options& options);  // before start
const Options& options();

// ---- lifetime -------------------------------------------------------------
bool start();  // once, before WinMain; false when the host cannot run at all
void stop();   // once, after WinMain
// Names the set of processes that count as "running instances" for named mutexes, the
// shared section and the window socket: empty for the user's own (the SDL host); the
// headless host gives each test process its own unless a test chooses one.
std::string instance_scope();
// True when the scope belongs to this process alone, so its names go when it ends.
bool instance_scope_is_private();

// ---- events ---------------------------------------------------------------
// Close: the user asks the window to close (WM_CLOSE); Quit: the host ends the program
// (WM_QUIT). Minimized / Restored: the host window went to or came back from the task bar.
enum class EventKind {
    MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp, Char, FocusGained, FocusLost, Close, Quit, Minimized, Restored
};
enum class MouseButton { Left, Right, Middle };

struct Event {
    EventKind kind = EventKind::MouseMove;
    int x = 0, y = 0;  // screen (800 x 600 logical) coordinates for mouse events
    MouseButton button = MouseButton::Left;
    int virtual_key = 0;  // VK_ code for KeyDown / KeyUp
    bool repeat = false;  // KeyDown from auto-repeat
    unsigned character = 0;  // Char: the character (Latin-1); KeyDown: the one the key types, or 0
};

bool poll_event(Event& out);           // non-blocking; false when nothing is pending
// Blocks until an event, wake() or the timeout (-1: none); false when the host knows that
// nothing came (no event, no wake), true when something may have.
bool wait_for_event(int timeout_ms);
void wake();                           // callable from any thread; ends a wait_for_event
void mouse_position(int& x, int& y);   // last known pointer position, screen coordinates

// ---- video ----------------------------------------------------------------
inline constexpr int screen_width = 800;
inline constexpr int screen_height = 600;

// The screen in tiles of 16 x 8 pixels, by which a frame says where it may differ from
// the last one presented.
inline constexpr int tile_width = 16, tile_height = 8;
inline constexpr int tiles_across = screen_width / tile_width;
inline constexpr int tiles_down = (screen_height + tile_height - 1) / tile_height;
static_assert(screen_width % tile_width == 0);

// The part of one tile where a frame may differ from the last one presented, in the
// tile's own coordinates; outside it the tile is unchanged.
struct TileChange {
    uint8_t left = 0, top = 0, right = 0, bottom = 0;  // empty (right == 0): the tile is unchanged

    bool empty() const { return right <= left; }
    // Widens the part to take in `more`.
    void add(const TileChange& more) {
        if (more.empty()) return;
        if (empty()) {
            *this = more;
            return;
        }
        left = std::min(left, more.left), top = std::min(top, more.top);
        right = std::max(right, more.right), bottom = std::max(bottom, more.bottom);
    }
};

struct Frame {
    const uint32_t* pixels;  // 0x00RRGGBB, row-major, top row first
    int width, height;
    int stride;  // in pixels
    // tiles_across x tiles_down, top row of tiles first. Null: it may differ anywhere.
    const TileChange* changes = nullptr;
};
// The screen changed; show it. The host may read the frame's pixels again until the next
// present, to draw the window anew after a resize or an expose (the layer's screen stays
// where it is: what was drawn on it since may show before its present).
void present(const Frame& frame);
// How often the display shows a new frame; the layer presents no more often (0: no limit).
int refresh_rate_hz();
bool set_fullscreen(bool on);      // false when no such display mode can be had
bool display_available();          // false: DirectDrawCreate fails, the program runs windowed
void minimize_window();            // the host window goes to the task bar
void restore_window();             // back from the task bar, raised and given the input focus

// ---- cursor ---------------------------------------------------------------
struct CursorImage {
    int width = 0, height = 0, hot_x = 0, hot_y = 0;
    std::vector<uint32_t> argb;  // width * height, 0xAARRGGBB, top row first
};
enum class SystemCursor { Arrow, Wait };
void set_cursor(const CursorImage* image);  // null: hide the pointer
void set_system_cursor(SystemCursor cursor);
void set_window_icon(const CursorImage& image);  // the host window's icon in the window list

// ---- audio ----------------------------------------------------------------
// The host pulls interleaved stereo float samples from the layer's mixer on its own
// thread. A pull that returns false was silent and the mixer has nothing more to play:
// the host stops pulling (its device paused, its thread asleep) until audio_resume.
using AudioPull = bool (*)(float* stereo, int frames, void* user);
// Opened once, on first use; the device stays open until host::stop.
bool audio_open(int sample_rate, AudioPull pull, void* user);  // false: no device, run silently
void audio_resume();  // any thread: pull again

// ---- what tests observe (headless records; the SDL host ignores) ---------
void record_sound(const void* wave, uint32_t flags);                  // each PlaySoundA call
void record_midi(uint32_t message, uint32_t time_ms);                 // each midiOut message (reset = 0xFFFFFFFF)

// Message boxes: the headless host answers from its script and records the box (true),
// unless a test has it show real boxes; the SDL host returns false. On false the layer
// runs a real modal box on the screen and reports its answer to record_message_box
// (the headless host records it, the SDL host ignores it).
bool answer_message_box(const std::string& text, const std::string& caption, unsigned flags, int& answer);
void record_message_box(const std::string& text, const std::string& caption, unsigned flags, int answer);

// The print dialog: the headless host answers from its script with the index of a
// destination, or -1 for Cancel, and records what was offered (true); the SDL host
// returns false and the layer shows its own dialog.
bool answer_print_dialog(const std::vector<std::string>& destinations, int default_index, int& chosen);

}  // namespace host
