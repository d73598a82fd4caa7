// The MIDI sequencer: plays a loaded song on MIDI output device 0, driven by a periodic
// multimedia timer at the shortest period the platform offers. At the end of the song it
// reloads the file and plays it again, so the music loops until paused or closed.
#pragma once

#include <atomic>
#include <mutex>

#include "win32.h"
#include "audio/midi_file.h"

// A lock with nothing to destroy on any system (the player outlives WinMain and is never
// destroyed): the main thread waits for it, the timer callback only tries it.
struct PlayerLock {
    void lock() {
        while (taken.test_and_set(std::memory_order_acquire)) taken.wait(true, std::memory_order_relaxed);
    }
    bool try_lock() { return !taken.test_and_set(std::memory_order_acquire); }
    void unlock() {
        taken.clear(std::memory_order_release);
        taken.notify_one();
    }
    std::atomic_flag taken;
};

struct MidiPlayer {
    void Open();                  // opens device 0 (logs when it cannot), programs 0 on 16 channels
    void Play(const char* path);  // loads path (NULL: lastPath) and plays it from the start; nothing without a device
    void Pause();                 // stops playback and releases the song
    void Close();                 // with a device open: stops, closes it, releases the song

    // Internal: the caller holds lock.
    void Start(const char* path);  // Play without taking the lock (the timer's restart)
    void StopTimer();
    void Rewind();
    double TicksPerPeriod() const;
    BOOL ProcessEvent(MidiTrack* track);
    static void CALLBACK OnTimer(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

    HMIDIOUT device;
    MidiSong song;
    UINT timerPeriod;
    BOOL playing;
    UINT timerId;
    const char* lastPath;
    // Serialises Play, Pause and Close (main thread) with the timer callback. A callback
    // that finds it taken skips its period: the main thread is stopping the timer.
    PlayerLock lock;
};

// Defined with the program's other static objects in shell/win_main.cpp.
extern MidiPlayer midiPlayer;
