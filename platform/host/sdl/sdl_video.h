// The SDL host's video, as its host, display and event files see it.
#pragma once

#include "sdl_window.h"

namespace host::sdl {

void close_video();
void show_last_frame();  // draws the whole last frame again (the window was resized)
// The window was exposed: its surface, which still holds the last frame, is shown again
// (drawn again only when the surface is a new one).
void show_exposed_frame();
void screen_point(int window_x, int window_y, int& screen_x, int& screen_y);  // mouse coordinates
void register_wake_event();  // the user event wake() pushes; once, after SDL_Init
// The full-screen state the program asked for, and whether the window gets it (not with
// the windowed option).
void set_fullscreen_wanted(bool on);
bool fullscreen_wanted();
// Asks the X11 window manager for the full-screen state of a window not yet shown.
void ask_x11_fullscreen(SDL_Window* window);
// True for the video drivers without a window system (dummy, offscreen, evdev): no focus
// events, and no way for SDL to sleep until an event comes.
bool is_windowless(const char* driver);
bool windowless_driver();  // the driver in use

}  // namespace host::sdl
