// LoadMidiFile: reads a Standard MIDI File (format 0 or 1, bare or inside a RIFF file
// whose first chunk holds it) and validates every event of every track. The checks run
// in a fixed order, each with its own error text.
#include "audio/midi_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Loads a MIDI file in one pass from front to back. LoadMidiFile opens the handle, LoadOpenFile
// checks the header and allocates the track table, and LoadTracks reads each chunk and hands it to
// ValidateTrack before going on to the next. A failed check returns its text at once and NULL
// means success. Cleanup sits at two levels: LoadOpenFile frees the tracks and LoadMidiFile closes
// the handle. Texts that name a track are built in static buffers, so two loads must not run at
// the same time.
#define HEADER_BYTES 14
#define RIFF_SKIP_BYTES 6
#define HEADER_READS 2
#define TRACK_HEADER_BYTES 8
// ReadVarLen tests this limit before it multiplies: 0x7FFFFF * 128 + 127 is 0x3FFFFFFF, which fits
// in an int32_t and leaves -1 free to mean failure.
#define MAX_VARLEN_SO_FAR 0x7FFFFF
#define TEXT_BUFFER_SIZE 160

#define TEXT_CANNOT_OPEN "File cannot be loaded for reading."
#define TEXT_FILE_HEADER "Error encountered when reading the MIDI file header."
#define TEXT_HEADER_CHUNK "Error encountered when reading the MIDI header chunk."
#define TEXT_SMPTE "The SMPTE time codes used in this file are not supported by this program."
#define TEXT_INCONSISTENT "Error due to inconsistent information in MIDI header chunk."
#define TEXT_FORMAT "The format of this MIDI file is not supported by this program."
#define TEXT_MEMORY "Error encountered when allocating memory for this file."
#define TEXT_TRACK_CHUNK "Error encountered when reading track chunk."

static char validationText[TEXT_BUFFER_SIZE];
// A second buffer is needed because LoadTracks formats validationText into it, and snprintf must
// not read from the buffer it writes.
static char loadText[TEXT_BUFFER_SIZE];

int ReadTrackByte(const BYTE** position, const BYTE* end) {
    if (*position >= end) return -1;
    return *(*position)++;
}

int32_t ReadVarLen(const BYTE** position, const BYTE* end) {
    int32_t value = 0;
    for (;;) {
        int byte = ReadTrackByte(position, end);
        if (byte < 0 || value > MAX_VARLEN_SO_FAR) return -1;
        // Seven bits per byte, highest group first; a set top bit means another byte follows. 0x81
        // 0x48 gives 1, then 1 * 128 + 72 = 200.
        value = value * 128 + (byte & 0x7F);
        if (byte < 0x80) return value;
    }
}

bool SkipTrackBytes(const BYTE** position, const BYTE* end, uint32_t count) {
    // Compares with what is left before moving, so the position cannot pass end.
    if ((size_t)(end - *position) < count) {
        *position = end;
        return false;
    }
    *position += count;
    return true;
}

static const char* TrackProblem(int trackIndex, const BYTE* position, const BYTE* start, const char* format) {
    snprintf(validationText, sizeof validationText, format, trackIndex, (int)(position - start));
    return validationText;
}

// Types 0x00 to 0x06 and 0x7F carry a variable-length length; the others one byte.
static bool MetaHasVarLenLength(int type) {
    return type <= 0x06 || type == 0x7F;
}

// Walks the events one by one and returns NULL only on an end-of-track event; data that runs out
// sooner is reported by the read that meets the end. The offset in a text is where p stands after
// the failed read, not where the event began.
const char* ValidateTrack(MidiSong* song, int trackIndex) {
    MidiTrack* track = &song->tracks[trackIndex];
    const BYTE* start = track->data;
    const BYTE* end = start + track->length;
    const BYTE* p = start;
    int runningStatus = 0;
    // 64 bits wide, so that the sum can pass INT32_MAX and be caught before it is narrowed.
    int64_t totalTicks = 0;
    track->totalTicks = 0;
#define PROBLEM(text) return TrackProblem(trackIndex, p, start, "Track %i Offset %i" text)
    for (;;) {
        int32_t delta = ReadVarLen(&p, end);
        if (delta < 0) PROBLEM(": Delta-time problem.");
        totalTicks += delta;
        if (totalTicks > INT32_MAX) PROBLEM(": Total ticks can't fit in integer.");
        track->totalTicks = (int32_t)totalTicks;
        int first = ReadTrackByte(&p, end);
        if (first < 0) PROBLEM(": First byte problem.");
        if (first == 0xFF) {
            int type = ReadTrackByte(&p, end);
            if (type < 0) PROBLEM(": Second byte problem on meta-event.");
            // Returns without reading the length byte. The delta-time before this event is already
            // counted in totalTicks.
            if (type == 0x2F) return NULL;
            if (MetaHasVarLenLength(type)) {
                int32_t length = ReadVarLen(&p, end);
                if (length < 0) PROBLEM(": Variable-length problem on meta-event.");
                if (!SkipTrackBytes(&p, end, length)) PROBLEM(": Variable-length data on meta-event.");
            } else {
                int length = ReadTrackByte(&p, end);
                if (length < 0) PROBLEM(": Length problem on meta-event.");
                if (!SkipTrackBytes(&p, end, length)) PROBLEM(": Data problem on meta-event.");
            }
        } else if (first == 0xF0 || first == 0xF7) {
            int32_t length = ReadVarLen(&p, end);
            if (length < 0) PROBLEM(": Variable-length problem on SysEx message.");
            if (!SkipTrackBytes(&p, end, length)) PROBLEM(" Variable-Length data on SysEx message.");
        } else if (first >= 0xF0) {
            PROBLEM(": Incorrect first byte.");
        } else {
            // A first byte below 0x80 is already the first data byte and reuses the last status.
            // After 90 3C 40, an event of 3E 40 is another 0x90 message, and just its second data
            // byte is still to be read.
            if (first >= 0x80) {
                runningStatus = first;
                int data = ReadTrackByte(&p, end);
                if (data < 0 || data >= 0x80) PROBLEM(": Message first data byte problem.");
            }
            int kind = runningStatus & 0xF0;
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte, so there is
            // no second one to check.
            if (kind != 0xC0 && kind != 0xD0) {
                int data = ReadTrackByte(&p, end);
                if (data < 0 || data >= 0x80) PROBLEM(": Message second data byte problem.");
            }
        }
    }
#undef PROBLEM
}

// Also works on a partly loaded song: the table comes zeroed from calloc, so tracks not yet
// reached hold NULL, which free accepts.
void FreeMidiSong(MidiSong* song) {
    if (!song->tracks) return;
    for (int i = 0; i < song->trackCount; ++i) {
        free(song->tracks[i].data);
        song->tracks[i].data = NULL;
    }
    free(song->tracks);
    song->tracks = NULL;
}

// The open file, with the count of bytes read so far.
struct MidiFileReader {
    HANDLE file;
    DWORD size;
    DWORD consumed;
};

static bool ReadExactly(MidiFileReader* reader, void* buffer, DWORD count) {
    DWORD read = 0;
    BOOL ok = ReadFile(reader->file, buffer, count, &read, NULL);
    reader->consumed += read;
    // ReadFile also succeeds at the end of the file with fewer bytes, so the count has to be
    // compared too.
    return ok && read == count;
}

static int16_t BigEndian16(const BYTE* p) {
    // Values from 0x8000 up come out negative; LoadOpenFile relies on this when it tests division,
    // format and trackCount.
    return (int16_t)(p[0] << 8 | p[1]);
}

static DWORD BigEndian32(const BYTE* p) {
    // The cast comes first because a top byte of 0x80 or more, shifted by 24 as an int, would
    // reach the sign bit.
    return (DWORD)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The 14 header bytes, read past up to one RIFF wrapper; false when too few bytes came.
static bool ReadFileHeader(MidiFileReader* reader, BYTE* header) {
    BYTE skipped[RIFF_SKIP_BYTES];
    for (int reads = 0; reads < HEADER_READS; ++reads) {
        if (!ReadExactly(reader, header, HEADER_BYTES)) return false;
        if (memcmp(header, "RIFF", 4) != 0) return true;
        // With the 14 bytes already read this passes 20: the RIFF header of 12 and the 8-byte
        // header of its first chunk. A short read needs no check here, as the next header read or
        // the MThd test then fails.
        ReadExactly(reader, skipped, RIFF_SKIP_BYTES);
    }
    return true;
}

// Reads and validates the song's tracks, in file order.
static const char* LoadTracks(MidiFileReader* reader, MidiSong* song) {
    for (int j = 0; j < song->trackCount; ++j) {
        MidiTrack* track = &song->tracks[j];
        BYTE header[TRACK_HEADER_BYTES];
        if (!ReadExactly(reader, header, TRACK_HEADER_BYTES)) return TEXT_TRACK_CHUNK;
        if (memcmp(header, "MTrk", 4) != 0) return TEXT_TRACK_CHUNK;
        track->length = BigEndian32(header + 4);
        // Data the file does not hold cannot be read: refuse it before allocating.
        if (reader->consumed <= reader->size && track->length > reader->size - reader->consumed) {
            return TEXT_TRACK_CHUNK;
        }
        // At least one byte is requested, since calloc may return NULL for a size of 0 and that
        // would be taken for lack of memory.
        track->data = (BYTE*)calloc(track->length ? track->length : 1, 1);
        if (!track->data) return TEXT_MEMORY;
        if (!ReadExactly(reader, track->data, track->length)) return TEXT_TRACK_CHUNK;
        const char* problem = ValidateTrack(song, j);
        if (problem) {
            snprintf(loadText, sizeof loadText, "Error encountered in file: %s", problem);
            return loadText;
        }
    }
    return NULL;
}

// The checks after the file is open; the caller closes the file.
static const char* LoadOpenFile(MidiFileReader* reader, MidiSong* song) {
    BYTE header[HEADER_BYTES];
    if (!ReadFileHeader(reader, header)) return TEXT_FILE_HEADER;
    if (memcmp(header, "MThd", 4) != 0 || BigEndian32(header + 4) != 6) return TEXT_HEADER_CHUNK;
    song->format = BigEndian16(header + 8);
    song->trackCount = BigEndian16(header + 10);
    song->division = BigEndian16(header + 12);
    if (song->division < 0) return TEXT_SMPTE;
    song->tempo = MIDI_DEFAULT_TEMPO;
    // Format 2 passes this test and gets its own text on the next line. Format 0 must have exactly
    // one track.
    if (song->format < 0 || song->format > 2 || (song->format == 0 && song->trackCount != 1)) return TEXT_INCONSISTENT;
    if (song->format == 2) return TEXT_FORMAT;
    // A negative count stands for a table larger than memory can hold.
    if (song->trackCount < 0) return TEXT_MEMORY;
    song->tracks = (MidiTrack*)calloc(song->trackCount ? song->trackCount : 1, sizeof(MidiTrack));
    if (!song->tracks) return TEXT_MEMORY;
    const char* problem = LoadTracks(reader, song);
    // The tracks read before the failure are released here. The text stays valid, being a literal
    // or a static buffer and not part of the song.
    if (problem) FreeMidiSong(song);
    return problem;
}

const char* LoadMidiFile(const char* path, MidiSong* song) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return TEXT_CANNOT_OPEN;
    MidiFileReader reader = {file, GetFileSize(file, NULL), 0};
    const char* problem = LoadOpenFile(&reader, song);
    CloseHandle(file);
    return problem;
}
