// MusicController: plays the song while the application is active, from its beginning
// on every activation; Quit closes the player. The song's path is fixed at start-up
// from the directory current then.
#include "audio/music_controller.h"

#include "audio/midi_player.h"
#include "shell/diagnostics.h"

const char* const songNames[SONG_COUNT] = {"mellowtint.mid"};

MusicController::~MusicController() {
    midiPlayer.Pause();
}

void MusicController::Start(const char* const* names) {
    char directory[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof directory, directory);
    // A directory that does not fit leaves the path empty: the music stays off.
    if (length == 0 || length >= sizeof directory) directory[0] = '\0';
    if (directory[0]) songs[0].Set(names[0], directory);
    midiPlayer.Open();
    PlayIfActive();
}

void MusicController::PlayIfActive() {
    if (appActive) midiPlayer.Play(songs[songIndex].path);
}

void MusicController::Deactivate() {
    midiPlayer.Pause();
    PlayIfActive();
}

void MusicController::OnActivateApp(WPARAM wParam) {
    LogMessage("WM_ACTIVATEAPP %i", (int)appActive);
    appActive = (UINT)wParam;
    if (wParam) {
        PlayIfActive();
    } else {
        Deactivate();
    }
}

void MusicController::Stop() {
    midiPlayer.Close();
}
