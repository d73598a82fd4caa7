// MidiPlayer: moves each track on by the ticks of one timer period, sends the channel
// messages that fall due, and reloads the song from its file when every track has
// ended. Reads during playback stop at the end of a track's data: a track that runs
// off its data (which validation lets through for some meta-event lengths) ends there.
#include "audio/midi_player.h"

#include <type_traits>

#include "shell/diagnostics.h"

#define CHANNEL_COUNT 16
#define PROGRAM_CHANGE 0xC0
#define SETTLE_MS 10
#define META_EVENT 0xFF
#define META_END_OF_TRACK 0x2F
#define META_TEMPO 0x51

static_assert(std::is_trivially_destructible_v<MidiPlayer>, "the player has no destructor");

void MidiPlayer::Open() {
    if (midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        device = NULL;
        LogMessage("The default MIDI output device cannot be opened at this time.");
        return;
    }
    midiOutReset(device);
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        midiOutShortMsg(device, PROGRAM_CHANGE | channel);
        Sleep(SETTLE_MS);
    }
}

void MidiPlayer::Play(const char* path) {
    std::lock_guard<PlayerLock> guard(lock);
    Start(path);
}

void MidiPlayer::Pause() {
    std::lock_guard<PlayerLock> guard(lock);
    StopTimer();
    FreeMidiSong(&song);
}

void MidiPlayer::Close() {
    std::lock_guard<PlayerLock> guard(lock);
    if (!device) return;
    StopTimer();
    midiOutClose(device);
    FreeMidiSong(&song);
    device = NULL;
}

void MidiPlayer::Start(const char* path) {
    // With no device nothing would be heard: no song is loaded and no timer runs.
    if (!device) return;
    const char* from = path ? path : lastPath;
    MidiSong loaded = {};
    if (!from || LoadMidiFile(from, &loaded)) return;
    if (path) lastPath = path;
    StopTimer();
    FreeMidiSong(&song);
    song = loaded;
    TIMECAPS caps;
    timeGetDevCaps(&caps, sizeof caps);
    timerPeriod = caps.wPeriodMin;
    Rewind();
    timeBeginPeriod(timerPeriod);
    playing = TRUE;
    timerId = timeSetEvent(timerPeriod, 0, OnTimer, (DWORD_PTR)this, TIME_PERIODIC);
}

void MidiPlayer::StopTimer() {
    if (!playing) return;
    timeKillEvent(timerId);
    timeEndPeriod(timerPeriod);
    midiOutReset(device);
    Sleep(SETTLE_MS);
    playing = FALSE;
}

void MidiPlayer::Rewind() {
    song.tempo = MIDI_DEFAULT_TEMPO;
    for (int i = 0; i < song.trackCount; ++i) {
        MidiTrack* track = &song.tracks[i];
        track->readPosition = track->data;
        track->started = FALSE;
        track->ended = FALSE;
        track->wait = 0;
    }
}

double MidiPlayer::TicksPerPeriod() const {
    return 1000.0 * timerPeriod * song.division / song.tempo;
}

// Reads the next byte of the track's event data; at the end of the data the track ends.
static int NextByte(MidiTrack* track) {
    int byte = ReadTrackByte(&track->readPosition, track->data + track->length);
    if (byte < 0) track->ended = TRUE;
    return byte;
}

static int32_t NextVarLen(MidiTrack* track) {
    int32_t value = ReadVarLen(&track->readPosition, track->data + track->length);
    if (value < 0) track->ended = TRUE;
    return value;
}

// Moves past count bytes; a track that has ended, or has fewer left, ends at its end.
static void SkipBytes(MidiTrack* track, int32_t count) {
    const BYTE* end = track->data + track->length;
    if (track->ended || !SkipTrackBytes(&track->readPosition, end, (uint32_t)count)) {
        track->readPosition = end;
        track->ended = TRUE;
    }
}

BOOL MidiPlayer::ProcessEvent(MidiTrack* track) {
    int first = NextByte(track);
    if (first == META_EVENT) {
        int type = NextByte(track);
        int32_t length = NextVarLen(track);
        if (track->ended) return TRUE;
        if (type == META_END_OF_TRACK) {
            track->ended = TRUE;
        } else if (type == META_TEMPO) {
            int b1 = NextByte(track), b2 = NextByte(track), b3 = NextByte(track);
            int32_t tempo = b1 << 16 | b2 << 8 | b3;
            // A tempo of 0 would make every period pass the whole song: the tempo in
            // force stays.
            if (!track->ended && tempo != 0) song.tempo = tempo;
        } else {
            SkipBytes(track, length);
        }
    } else if (first >= 0xF0) {
        SkipBytes(track, NextVarLen(track));
    } else if (first >= 0) {
        int data1 = first;
        if (first >= 0x80) {
            track->runningStatus = (BYTE)first;
            data1 = NextByte(track);
        }
        int kind = track->runningStatus & 0xF0;
        int data2 = kind == 0xC0 || kind == 0xD0 ? 0 : NextByte(track);
        if (!track->ended) midiOutShortMsg(device, track->runningStatus | data1 << 8 | data2 << 16);
    }
    return track->ended;
}

void CALLBACK MidiPlayer::OnTimer(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    MidiPlayer* player = (MidiPlayer*)user;
    // Taken by the main thread only while it stops this timer: nothing to do.
    std::unique_lock<PlayerLock> guard(player->lock, std::try_to_lock);
    if (!guard.owns_lock()) return;
    MidiSong* song = &player->song;
    int active = 0;
    for (int i = 0; i < song->trackCount; ++i) {
        MidiTrack* track = &song->tracks[i];
        if (track->ended) continue;
        active++;
        if (!track->started) {
            track->wait = NextVarLen(track);
            track->started = TRUE;
        } else {
            track->wait -= player->TicksPerPeriod();
        }
        while (!track->ended && track->wait <= 0) {
            if (player->ProcessEvent(track)) break;
            track->wait += NextVarLen(track);
        }
        if (track->ended) active--;
    }
    if (active > 0) return;
    timeKillEvent(player->timerId);
    // A song without tracks has nothing to play: it stays silent instead of reloading
    // at every period.
    if (song->trackCount > 0) player->Start(NULL);
}
