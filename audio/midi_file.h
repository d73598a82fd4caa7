// The Standard MIDI File loader (format 0 or 1, bare or wrapped in RIFF): reads every
// track into memory and validates every event, so that playback can rely on complete
// events up to each track's end-of-track. Failures are returned as English texts.
#pragma once

#include <cstdint>

#include "win32.h"

#define MIDI_DEFAULT_TEMPO 500000  // microseconds per quarter note until a tempo event

struct MidiTrack {
    DWORD length;               // bytes of event data
    BYTE* data;                 // owned; length bytes as read from the file
    const BYTE* readPosition;   // next byte to play
    BYTE runningStatus;         // last status byte met while playing; 0 until then
    BOOL started;               // the first delta-time has been read
    BOOL ended;                 // the end-of-track event (or the end of data) was met
    double wait;                // ticks left until the next event is due (double: a float
                                // loses whole periods after long rests)
    int32_t totalTicks;         // sum of the delta-times up to end-of-track
};

struct MidiSong {
    int16_t format;
    int16_t trackCount;
    int16_t division;  // ticks per quarter note
    int32_t tempo;     // microseconds per quarter note
    MidiTrack* tracks; // owned table of trackCount records; null when released
};

// Loads path into song, which must hold no tracks. Returns NULL on success, or an error
// text (owned by the loader, overwritten by the next load); on failure the song holds no
// track memory.
const char* LoadMidiFile(const char* path, MidiSong* song);
// Releases the track table and its data; header values stay. Safe to call twice.
void FreeMidiSong(MidiSong* song);
// NULL when track trackIndex of song is valid, else the validation text. Sets totalTicks.
const char* ValidateTrack(MidiSong* song, int trackIndex);
// The next byte (0 to 255), advancing *position; -1 at end, without advancing.
int ReadTrackByte(const BYTE** position, const BYTE* end);
// Moves past count bytes; false, with the position at end, when fewer are left.
bool SkipTrackBytes(const BYTE** position, const BYTE* end, uint32_t count);
// A variable-length quantity, or -1 when the data ends or the value grows past 0x7FFFFF
// before its last byte.
int32_t ReadVarLen(const BYTE** position, const BYTE* end);
