// The test interface of the headless host: inject input, drive WinMain with a script of
// steps run whenever the program would wait, read and dump the framebuffer, answer
// message boxes and read what was shown. Everything here is for the windows' thread.
//
//     headless::script({
//         [] { headless::click(100, 100); },
//         headless::pause(200),   // let timers and animations run for 200 ms
//         [] { EXPECT_EQ(headless::pixel(100, 100), 0xFF0000u); },
//     });
//     WinMain(GetModuleHandleA(nullptr), nullptr, (LPSTR) "", SW_SHOWNORMAL);
//
// When the script has run out the host posts WM_QUIT (through a Quit event); if the
// program still waits two seconds later, it aborts with a message instead of hanging.
// Without a script, ten seconds of waiting with no event or wake (timers do not count)
// abort the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "headless_display.h"
#include "host/host.h"

namespace headless {

// ---- the script -------------------------------------------------------------
using Step = std::function<void()>;
void script(std::vector<Step> steps);  // replaces any earlier script
// A step that lets the program run for `ms` of real time before the next step.
Step pause(int ms);
bool script_finished();  // every step has run
// Clears events, script, records and settings and takes the focus away; tests call it
// first, then host::start (which gives the focus, as the host window appearing would).
void reset();

// ---- input ------------------------------------------------------------------
void move_mouse(int x, int y);
void press_button(int x, int y, host::MouseButton button = host::MouseButton::Left);
void release_button(int x, int y, host::MouseButton button = host::MouseButton::Left);
void click(int x, int y);  // move, press, release
// A key press; `character` is what the key types (WM_CHAR after TranslateMessage):
// -1 takes the usual one for the key (letters lower case, digits, space, Enter '\r',
// Escape, Backspace, Tab), 0 none.
void key_down(int virtual_key, int character = -1, bool repeat = false);
void key_up(int virtual_key);
void key(int virtual_key, int character = -1);  // down and up
void type_char(unsigned character);             // a WM_CHAR with no key
void focus(bool gained);                        // the host window gains or loses the input focus
void request_close();                           // the user closes the window (WM_CLOSE)
void minimized(bool on);                        // the host window went to or left the task bar
bool window_minimized();                        // state after host::minimize_window / restore_window
int window_restores();                          // how often host::restore_window was called

// ---- the framebuffer ----------------------------------------------------------
// The last frame the layer presented (800 x 600, 0x00RRGGBB); black before any.
uint32_t pixel(int x, int y);
const std::vector<uint32_t>& framebuffer();
int frames_presented();
// The display's refresh rate, which limits how often the layer presents: 60 Hz unless
// set (0: no limit). Reset restores 60 Hz.
void set_refresh_rate(int hz);
// While on, every presented frame is kept with its time (the monotonic clock of
// timeGetTime, in microseconds): the pixels of `area` (the whole screen unless given),
// row by row. Turning it on clears the record; reset turns it off.
struct FrameArea {
    int x = 0, y = 0, width = host::screen_width, height = host::screen_height;
};
struct PresentedFrame {
    uint64_t time_us;
    std::vector<uint32_t> pixels;  // area.width x area.height, 0x00RRGGBB
};
void record_frames(bool on, FrameArea area = {});
const std::vector<PresentedFrame>& recorded_frames();
// Writes the last frame as a binary PPM (P6) so a person can look at it.
bool write_frame(const std::string& path);

// ---- message boxes -------------------------------------------------------------
struct MessageBoxRecord {
    std::string text, caption;
    unsigned flags = 0;
    int answer = 0;
};
// Answers for the next boxes, in order; a box with no answer left gets its default
// button (OK, Retry, Yes or Abort). Not used for real boxes (draw_message_boxes), which
// the script's keys and clicks answer.
void answer_message_boxes(std::vector<int> answers);
// Every box answered so far, in order, answered from the list or shown for real.
const std::vector<MessageBoxRecord>& message_boxes();

// ---- the print dialog (print_dialogs.cpp) ----------------------------------------
struct PrintDialogRecord {
    std::vector<std::string> destinations;  // as the dialog listed them
    int default_index = 0;
    int answer = -1;  // the index chosen, -1 for Cancel
};
// Answers for the next print dialogs, in order: a destination's index or -1 (Cancel); a
// dialog with no answer left takes the default destination. `afterAnswer`, when given,
// runs each time a dialog has been answered, just before the program goes on to print
// (input it queues arrives while the job is being made).
void answer_print_dialogs(std::vector<int> answers, Step afterAnswer = {});
const std::vector<PrintDialogRecord>& print_dialogs();
// On: the print dialog is not answered from the script but shown as our own dialog on the
// screen, driven by the script's input. Default off.
void draw_print_dialogs(bool on);

// ---- forced failures (failures.cpp) -------------------------------------------------
// The next `count` GlobalAlloc calls of at least `at_least` bytes fail (null, with
// ERROR_NOT_ENOUGH_MEMORY), after `after` such calls have succeeded; smaller ones
// are not counted.
void fail_allocations(size_t at_least, int count, int after = 0);
// While on, SetTimer fails (returns 0). Both are cleared by reset.
void fail_timers(bool on);

// ---- instances ------------------------------------------------------------------
// Each test process is its own set of running instances unless it names one; two
// processes that name the same scope see each other's mutexes, shared section and windows.
void set_instance_scope(const std::string& scope);

// ---- sound and music (audio.cpp, records_audio.cpp) -------------------------------
// Every PlaySoundA call and every MIDI message (from any thread), in order.
struct SoundRecord {
    const void* wave;  // the sound PlaySoundA got (the image, for SND_MEMORY); null: stop
    uint32_t flags;
    uint32_t time_ms;  // the monotonic clock of timeGetTime
};
struct MidiRecord {
    uint32_t message;  // midiOutShortMsg's message; 0xFFFFFFFF for midiOutReset
    uint32_t time_ms;  // timeGetTime; inside a timer callback, the time it was due
};
std::vector<SoundRecord> recorded_sounds();
std::vector<MidiRecord> recorded_midi();
void clear_audio_records();
// Pulls frames of interleaved stereo from the layer's mixer, as a sound card would;
// false while no audio has been opened.
bool render_audio(float* stereo, int frames);
// On: a thread pulls the mixer in real time, as the SDL host's device does, keeping
// what it pulled (captured_audio, interleaved stereo, up to two minutes) and sleeping
// while the mixer is silent (audio_paused; audio_pauses counts the pauses). Needs an
// opened device; off waits for the thread. Tests that render_audio leave it off.
void capture_audio(bool on);
std::vector<float> captured_audio();
bool audio_paused();
int audio_pauses();
// While on, the audio device is missing: the layer's first audio_open fails (the layer
// opens its device once per process, so a test that needs this runs in its own).
void fail_audio(bool on);

}  // namespace headless
