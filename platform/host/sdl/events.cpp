// SDL events as host events: keys as virtual-key codes (by key symbol, so letters
// follow the keyboard layout) with the character they type (Latin-1, US shift rules
// for digits and punctuation), key repeat flagged, the mouse in 800 x 600 screen
// coordinates (mapped back from the scaled window), focus, minimise and restore, and the
// window's close request. wake() pushes a user event, which SDL allows from any thread.
// On X11, once the window exists, the wait is on the X connection and on an eventfd that
// wake() also writes (x11_wait.cpp), and SDL's event pump (a score of system calls) runs
// only when the connection has something to read, and every 10 s for SDL's own timed
// work: a wake that finds nothing, such as a window timer's, makes no system call but the
// wait's own and no call into SDL or Xlib, and the wait says so to the layer. Elsewhere,
// and before the window, the wait is SDL_WaitEventTimeout; with a windowless driver SDL
// could only wait by polling every millisecond, so there a semaphore that wake() posts
// stands in (such drivers have no input of their own).
#include <SDL.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <utility>

#include "host/host.h"
#include "sdl_video.h"
#include "x11_wait.h"

namespace host {
namespace {

// SDL's pump runs without X traffic only for its own timed work: it keeps the screen saver
// off every 30 s, and a focus change within a second of a display mode change it reports
// only from a pump 200 ms later, so a pump that had traffic is followed by one at 250 ms.
constexpr Uint64 keep_alive_ms = 10000;
constexpr Uint64 settle_ms = 250;

Uint32 wake_event = 0;
SDL_sem* wake_signal = nullptr;  // windowless drivers only
int wake_fd = -1;                // the eventfd of the X11 wait
Uint64 next_pump_ms = 0;         // X11: when SDL's pump runs even with nothing to read

// X11: how the last wait ended, for the look at events that follows it.
enum class Waited {
    not_since_last_look,  // no wait since: look everywhere
    quiet,                // nothing came: SDL's and Xlib's queues are as empty as at its start
    woken,                // only a wake: SDL's queue holds it, the connection was quiet
    for_the_pump,         // the pump was due
    connection,           // the connection has something
};
Waited waited = Waited::not_since_last_look;
// X11: SDL may have queued events since its queue was last seen empty (set from any thread).
std::atomic<bool> maybe_queued{true};
SDL_Event held{};  // an event taken by wait_for_event, handed out by poll_event
bool holding = false;
int pointer_x = 0, pointer_y = 0;

int virtual_key(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return int('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return int('0' + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return 0x70 + int(sym - SDLK_F1);
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return 0x61 + int(sym - SDLK_KP_1);  // VK_NUMPAD1..9
    switch (sym) {
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 0x0D;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 0x11;
        case SDLK_LALT:
        case SDLK_RALT: return 0x12;
        case SDLK_PAUSE: return 0x13;
        case SDLK_CAPSLOCK: return 0x14;
        case SDLK_ESCAPE: return 0x1B;
        case SDLK_SPACE: return 0x20;
        case SDLK_PAGEUP: return 0x21;
        case SDLK_PAGEDOWN: return 0x22;
        case SDLK_END: return 0x23;
        case SDLK_HOME: return 0x24;
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_INSERT: return 0x2D;
        case SDLK_DELETE: return 0x2E;
        case SDLK_KP_0: return 0x60;
        default: return 0;
    }
}

unsigned shifted(unsigned c) {
    static const char plain[] = "1234567890-=[]\\;',./`";
    static const char shift[] = "!@#$%^&*()_+{}|:\"<>?~";
    const char* at = c ? strchr(plain, int(c)) : nullptr;
    return at ? unsigned(uint8_t(shift[at - plain])) : c;
}

// The character a key types with the modifiers held, or 0.
unsigned typed_character(const SDL_Keysym& key) {
    if (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return 0;
    SDL_Keycode sym = key.sym;
    if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return '\r';
    if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_TAB) return unsigned(sym);
    if (sym < 0x20 || sym > 0xFF || sym == 0x7F) return 0;
    unsigned c = unsigned(sym);
    bool shift = key.mod & KMOD_SHIFT;
    if (c >= 'a' && c <= 'z') return (shift != bool(key.mod & KMOD_CAPS)) ? c - 'a' + 'A' : c;
    return shift ? shifted(c) : c;
}

MouseButton button_of(Uint8 button) {
    return button == SDL_BUTTON_RIGHT ? MouseButton::Right
           : button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                         : MouseButton::Left;
}

// False for SDL events that mean nothing to the layer.
bool translate(const SDL_Event& e, Event& out) {
    out = Event{};
    switch (e.type) {
        case SDL_QUIT: out.kind = EventKind::Close; return true;
        case SDL_MOUSEMOTION:
            out.kind = EventKind::MouseMove;
            sdl::screen_point(e.motion.x, e.motion.y, out.x, out.y);
            pointer_x = out.x;
            pointer_y = out.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::ButtonDown : EventKind::ButtonUp;
            sdl::screen_point(e.button.x, e.button.y, out.x, out.y);
            pointer_x = out.x;
            pointer_y = out.y;
            out.button = button_of(e.button.button);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = e.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
            out.virtual_key = virtual_key(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            if (e.type == SDL_KEYDOWN) out.character = typed_character(e.key.keysym);
            return out.virtual_key != 0 || out.character != 0;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.kind = EventKind::FocusGained; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.kind = EventKind::FocusLost; return true;
                case SDL_WINDOWEVENT_MINIMIZED: out.kind = EventKind::Minimized; return true;
                case SDL_WINDOWEVENT_RESTORED: out.kind = EventKind::Restored; return true;
                case SDL_WINDOWEVENT_CLOSE: out.kind = EventKind::Close; return true;
                case SDL_WINDOWEVENT_EXPOSED: sdl::show_exposed_frame(); return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED: sdl::show_last_frame(); return false;
                default: return false;
            }
        default: return false;
    }
}

// The X11 wait's clock, read as the layer reads its own: a wake that finds nothing then
// calls nothing in SDL.
Uint64 now_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Uint64(now.tv_sec) * 1000 + Uint64(now.tv_nsec) / 1000000;
}

int note_queued(void*, SDL_Event*) {
    maybe_queued = true;
    return 0;
}

// Runs SDL's event pump where it may bring something; false when it did not run.
bool pump_if_wanted(Waited since) {
    if (!sdl::x11_connection_available()) {
        SDL_PumpEvents();
        return true;
    }
    Uint64 now = now_ms();
    bool traffic = since == Waited::connection || sdl::x11_events_waiting(since == Waited::not_since_last_look);
    if (!traffic && since != Waited::for_the_pump && now < next_pump_ms) return false;
    SDL_PumpEvents();
    next_pump_ms = now + (traffic ? settle_ms : keep_alive_ms);
    return true;
}

// X11: sleeps until the connection or a wake has something, or the timeout or the next
// pump is due; returns at once when SDL's queue has events (a wake's among them).
void wait_on_x11(int timeout_ms) {
    waited = Waited::not_since_last_look;
    if (maybe_queued.exchange(false) && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        maybe_queued = true;
        return;
    }
    Uint64 now = now_ms();
    if (now >= next_pump_ms) {
        waited = Waited::for_the_pump;
        return;
    }
    int until_pump = int(next_pump_ms - now);
    bool pump_first = timeout_ms < 0 || until_pump <= timeout_ms;
    switch (sdl::x11_wait(wake_fd, pump_first ? until_pump : timeout_ms)) {
        case sdl::WaitEnd::timed_out: waited = pump_first ? Waited::for_the_pump : Waited::quiet; break;
        case sdl::WaitEnd::woken: waited = Waited::woken; break;
        case sdl::WaitEnd::connection: waited = Waited::connection; break;
        case sdl::WaitEnd::interrupted: waited = Waited::not_since_last_look; break;
    }
}

}  // namespace

bool poll_event(Event& out) {
    Waited since = std::exchange(waited, Waited::not_since_last_look);
    // A wait that found nothing leaves nothing to look at: no call into SDL or Xlib.
    if (since == Waited::quiet) return false;
    SDL_Event e;
    for (bool pumped = false;;) {
        if (holding) {
            e = held;
            holding = false;
        } else if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) {
            if (pumped || !pump_if_wanted(since)) return false;
            pumped = true;
            continue;
        }
        if (translate(e, out)) return true;
    }
}

// Only the X11 wait knows when nothing came.
bool wait_for_event(int timeout_ms) {
    if (holding) return true;
    if (sdl::x11_connection_available()) {
        wait_on_x11(timeout_ms);
        return waited != Waited::quiet;
    }
    if (wake_signal) {
        if (SDL_PollEvent(&held)) {
            holding = held.type != wake_event;
        } else if (timeout_ms < 0) {
            SDL_SemWait(wake_signal);
        } else {
            SDL_SemWaitTimeout(wake_signal, Uint32(timeout_ms));
        }
        return true;
    }
    if (SDL_WaitEventTimeout(&held, timeout_ms < 0 ? -1 : timeout_ms) == 1) holding = held.type != wake_event;
    return true;
}

void wake() {
    if (!wake_event) return;
    SDL_Event e{};
    e.type = wake_event;
    SDL_PushEvent(&e);
    if (wake_signal) SDL_SemPost(wake_signal);
    uint64_t one = 1;
    if (wake_fd >= 0 && write(wake_fd, &one, sizeof one) < 0) {
        // NOTE: the counter is full, so a wake is pending anyway.
    }
}

void mouse_position(int& x, int& y) {
    x = pointer_x;
    y = pointer_y;
}

namespace sdl {

void register_wake_event() {
    wake_event = SDL_RegisterEvents(1);
    if (windowless_driver()) wake_signal = SDL_CreateSemaphore(0);
    else wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    SDL_AddEventWatch(note_queued, nullptr);
}

}  // namespace sdl
}  // namespace host
