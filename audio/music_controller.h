// The background music controller: the song plays only while the application is active,
// restarts from its beginning on every activation, and the device closes on Quit.
#pragma once

#include <cstdint>

#include "win32.h"
#include "audio/song_path.h"

#define SONG_COUNT 1
extern const char* const songNames[SONG_COUNT];  // { "mellowtint.mid" }

struct MusicController {
    // Stops playback, so that no timer callback outlives the objects it uses.
    ~MusicController();

    void Start(const char* const* names);  // once, at start-up, after the window is shown
    void OnActivateApp(WPARAM wParam);     // every WM_ACTIVATEAPP
    void Stop();                           // the Quit command: closes the player
    void PlayIfActive();
    void Deactivate();

    int32_t songIndex;
    SongPath songs[SONG_COUNT];
    UINT appActive;
};

// Defined with the program's other static objects in shell/win_main.cpp.
extern MusicController musicController;
