// The background tune data/mellowtint.mid: a format-1 Standard MIDI File with a
// few tracks whose every event is complete up to its end-of-track event, with
// programs and tempo set at the start, no hanging notes, 1 to 2 minutes long,
// every track ending on the same tick so that the restart is seamless.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/resources/resource_files.h"

namespace {

using namespace resource_files;

// MIDI stores numbers high byte first, the reverse of U16 and U32 in the shared header: bytes 01
// E0 give 480. Reading past the end throws through at().
uint32_t Be16(const Bytes& b, size_t at) { return b.at(at) << 8 | b.at(at + 1); }
uint32_t Be32(const Bytes& b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }

// The tick is absolute, counted from the start of the track. The status is filled in even where
// the file omits it, so tests can check an event without looking at the one before.
struct Event {
    long tick;
    int status;     // channel status byte, or 0xFF for a meta-event
    int data1;      // first data byte, or the meta type
    int data2;
    Bytes meta;     // meta-event data
};

// On failure, error is set and the events read so far remain, so callers must look at error or
// endTick before relying on the list.
struct Track {
    std::vector<Event> events;
    long endTick = -1;   // tick of the end-of-track event; -1 when the track is broken
    std::string error;
};

// Reads a variable-length quantity as the loader does; -1 on failure.
long VarLen(const Bytes& d, size_t& pos)
{
    long value = 0;
    for (;;) {
        // The limit is tested before another byte is added, so the result stays below 2^30 and
        // fits a 32-bit long.
        if (pos >= d.size() || value > 0x7FFFFF)
            return -1;
        const int byte = d[pos++];
        // Seven bits come from each byte, and a set top bit means more follow: 83 60 gives 3 * 128
        // + 96 = 480. The caller's pos ends up just past the last byte used.
        value = value * 128 + (byte & 0x7F);
        if (byte < 0x80)
            return value;
    }
}

// Walks a track's data with the checks of the program's MIDI loader.
Track ParseTrack(const Bytes& d)
{
    Track t;
    size_t pos = 0;
    long tick = 0;
    int running = 0;
    // The loop is left only by a return, at the end-of-track event or at an error. Data that runs
    // out between events is reported as a delta-time problem.
    for (;;) {
        const long delta = VarLen(d, pos);
        if (delta < 0)
            return t.error = "delta-time problem", t;
        tick += delta;
        if (pos >= d.size())
            return t.error = "first byte problem", t;
        const int first = d[pos++];
        if (first == 0xFF) {
            if (pos >= d.size())
                return t.error = "meta type problem", t;
            const int type = d[pos++];
            // End-of-track returns before its length is read and is not added to events; its tick
            // survives in endTick alone.
            if (type == 0x2F) {
                t.endTick = tick;
                return t;
            }
            // Types up to 06 and type 7F have a variable-length size; for the others, such as
            // tempo (51), one byte is taken at face value. Both readings agree below 128.
            long length = (type <= 0x06 || type == 0x7F) ? VarLen(d, pos)
                                                          : (pos < d.size() ? d[pos++] : -1);
            // The sign test is essential: added to the unsigned pos, -1 would wrap to pos - 1 and
            // pass the size check.
            if (length < 0 || pos + length > d.size())
                return t.error = "meta length problem", t;
            t.events.push_back({tick, 0xFF, type, 0, Bytes(d.begin() + pos, d.begin() + pos + length)});
            pos += length;
        } else if (first == 0xF0 || first == 0xF7) {
            // System exclusive data is stepped over without being stored, but its delta time has
            // already been added to tick.
            const long length = VarLen(d, pos);
            if (length < 0 || pos + length > d.size())
                return t.error = "sysex problem", t;
            pos += length;
        } else if (first >= 0xF0) {
            return t.error = "incorrect first byte", t;
        } else {
            // Under running status the byte just read is already the first data byte. After 90 3C
            // 40, the bytes 00 3E 40 mean delta 0 and another 90 event with data 3E 40.
            int data1 = first;
            if (first >= 0x80) {
                running = first;
                if (pos >= d.size() || d[pos] >= 0x80)
                    return t.error = "first data byte problem", t;
                data1 = d[pos++];
            }
            int data2 = 0;
            // Program change (C) and channel pressure (D) carry one data byte, so reading a second
            // would swallow the next delta time.
            if ((running >> 4) != 0xC && (running >> 4) != 0xD) {
                if (pos >= d.size() || d[pos] >= 0x80)
                    return t.error = "second data byte problem", t;
                data2 = d[pos++];
            }
            t.events.push_back({tick, running, data1, data2, {}});
        }
    }
}

// The defaults remain when the header is unusable, so format -1 means that nothing was loaded.
// Fewer tracks than declaredTracks means that reading stopped early.
struct Song {
    int format = -1;
    int division = 0;
    std::vector<Track> tracks;
    size_t declaredTracks = 0;
};

Song LoadSong()
{
    const Bytes file = ReadFile("data/mellowtint.mid");
    Song song;
    if (file.size() < 14 || std::string(file.begin(), file.begin() + 4) != "MThd" || Be32(file, 4) != 6)
        return song;
    song.format = static_cast<int>(Be16(file, 8));
    song.declaredTracks = Be16(file, 10);
    // The signed conversion turns an SMPTE division, which has its top bit set, into a negative
    // number that the tests reject.
    song.division = static_cast<int16_t>(Be16(file, 12));
    size_t pos = 14;
    for (size_t i = 0; i < song.declaredTracks && pos + 8 <= file.size(); ++i) {
        if (std::string(file.begin() + pos, file.begin() + pos + 4) != "MTrk")
            break;
        const size_t length = Be32(file, pos + 4);
        if (pos + 8 + length > file.size())
            break;
        // The parser gets a copy of just this chunk, so a damaged track runs into its own end
        // instead of reading the next track's bytes.
        song.tracks.push_back(ParseTrack(Bytes(file.begin() + pos + 8, file.begin() + pos + 8 + length)));
        pos += 8 + length;
    }
    return song;
}

TEST(Tune, is_a_format_one_file_whose_tracks_all_pass_the_loader_checks)
{
    const Song song = LoadSong();
    EXPECT_EQ(song.format, 1);
    EXPECT_GT(song.division, 0) << "ticks per quarter note, not SMPTE";
    EXPECT_GE(song.declaredTracks, 3u);
    ASSERT_EQ(song.tracks.size(), song.declaredTracks);
    for (size_t i = 0; i < song.tracks.size(); ++i) {
        EXPECT_EQ(song.tracks[i].error, "") << "track " << i;
        EXPECT_GE(song.tracks[i].endTick, 0) << "track " << i;
    }
}

TEST(Tune, sets_tempo_and_programs_at_the_start_and_uses_soft_drums_on_channel_ten)
{
    const Song song = LoadSong();
    ASSERT_FALSE(song.tracks.empty());
    bool tempo = false;
    std::set<int> programmed, played;
    // Programs and notes are collected across the tracks before they are compared, so a channel
    // may get its program in one track and its notes in another.
    for (const Track& t : song.tracks)
        for (const Event& e : t.events) {
            if (e.status == 0xFF && e.data1 == 0x51 && e.tick == 0 && e.meta.size() == 3)
                tempo = true;
            if ((e.status & 0xF0) == 0xC0 && e.tick == 0)
                programmed.insert(e.status & 0x0F);
            // A note-on with velocity 0 is a note-off, so it does not count as playing the
            // channel.
            if ((e.status & 0xF0) == 0x90 && e.data2 > 0)
                played.insert(e.status & 0x0F);
        }
    EXPECT_TRUE(tempo);
    EXPECT_GE(played.size(), 3u);
    // Channels are numbered from 0 in the status byte, so 9 is channel ten.
    EXPECT_TRUE(played.count(9)) << "percussion on channel 10";
    for (int channel : played)
        EXPECT_TRUE(programmed.count(channel)) << "channel " << channel + 1 << " has no program";
}

TEST(Tune, every_note_ends_and_every_track_ends_on_the_same_tick)
{
    const Song song = LoadSong();
    ASSERT_FALSE(song.tracks.empty());
    const long end = song.tracks[0].endTick;
    for (size_t i = 0; i < song.tracks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(song.tracks[i].endTick, end);
        // Counts are kept per track, channel and note, so a note must be released in the track
        // that started it. A hanging note leaves 1, a stray release -1.
        std::map<std::pair<int, int>, int> sounding;
        for (const Event& e : song.tracks[i].events) {
            const int kind = e.status & 0xF0;
            if (kind == 0x90 && e.data2 > 0)
                ++sounding[{e.status & 0x0F, e.data1}];
            else if (kind == 0x80 || (kind == 0x90 && e.data2 == 0))
                --sounding[{e.status & 0x0F, e.data1}];
        }
        for (const auto& [note, count] : sounding)
            EXPECT_EQ(count, 0) << "note " << note.second << " on channel " << note.first;
    }
}

TEST(Tune, lasts_between_one_and_two_minutes)
{
    const Song song = LoadSong();
    ASSERT_FALSE(song.tracks.empty());
    ASSERT_GT(song.division, 0);
    // Tempo map from every track's tempo events; 500000 us per quarter until the first.
    std::map<long, long> tempos{{0, 500000}};
    long end = 0;
    // The map puts tempo changes from different tracks into tick order. One at tick 0 replaces the
    // default, and at equal ticks the one read last wins.
    for (const Track& t : song.tracks) {
        end = std::max(end, t.endTick);
        for (const Event& e : t.events)
            if (e.status == 0xFF && e.data1 == 0x51 && e.meta.size() == 3)
                tempos[e.tick] = e.meta[0] << 16 | e.meta[1] << 8 | e.meta[2];
    }
    double seconds = 0;
    for (auto it = tempos.begin(); it != tempos.end() && it->first < end; ++it) {
        const auto next = std::next(it);
        // A tempo holds until the next change or the end of the tune, whichever comes first.
        const long until = next == tempos.end() ? end : std::min(end, next->first);
        // Ticks over division gives quarter notes: 960 ticks at division 480 and 500000 us make 2
        // quarters, or 1 second. The cast keeps fractions of a quarter.
        seconds += double(until - it->first) / song.division * it->second / 1e6;
    }
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
}

}  // namespace
