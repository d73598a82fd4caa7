// The MIDI loader against small files built here: one file per check and error text,
// the accepted edge cases, and the program's own song.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/midi_file.h"
#include "midi_bytes.h"

using namespace midi_bytes;

namespace {

// Feeds the MIDI loader byte strings put together with the midi_bytes helpers and checks the error
// text or the song that comes back. Most cases go through load(), which writes the bytes to a
// scratch file and returns error and song together. Three tables drive parameterized tests: files
// refused for their chunks or header, tracks refused by validation, and unusual tracks that must
// pass. The single tests after them cover loaded values, RIFF wrapping, releasing and the
// low-level read functions.
struct Loaded {
    // Null when the file was loaded.
    const char* error;
    // After a successful load the tracks belong to the test, which hands them back with
    // FreeMidiSong.
    MidiSong song;
};

// The scratch directory and the file in it are deleted on return, so the song has to stand on its
// own by then. The result starts zeroed, which means a null tracks pointer after a refusal shows
// that the loader left none behind, not that it had to clear one.
Loaded load(const std::string& file) {
    ScratchDirectory dir;
    std::string path = dir.write("song.mid", file);
    Loaded result{};
    result.error = LoadMidiFile(path.c_str(), &result.song);
    return result;
}

// Turns the result into a string so that comparisons look at characters and not at pointers, and
// so that a null error can be compared and printed as well.
std::string text(const char* error) { return error ? error : "(none)"; }

// The expected text also pins the order of the checks. The row smpte_before_format_two has two
// reasons to be refused, format 2 and a division of 0xE728 with its top bit set, and must get the
// SMPTE text.
struct RefusedFile {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    // The whole file, byte for byte. A bare header takes 4 + 4 + 2 + 2 + 2 = 14 bytes, so the row
    // cut to 13 is one byte short.
    std::string file;
    const char* error;
};

// The smallest track that passes: a chunk whose four data bytes are a zero delta-time and the
// end-of-track event.
const std::string valid_track = track(end_of_track);
// Validation problems carry this prefix; the texts in the table above are returned without it.
const std::string in_file = "Error encountered in file: ";

// Each file fails one check, in the loader's order; the track texts are wrapped.
const RefusedFile refused_files[] = {
    {"thirteen_bytes", header(0, 1, 96).substr(0, 13), "Error encountered when reading the MIDI file header."},
    {"riff_without_room_for_a_header", "RIFF" + be32(4) + "RMIDdata", "Error encountered when reading the MIDI file header."},
    {"wrong_chunk_id", "MThx" + be32(6) + be16(0) + be16(1) + be16(96) + valid_track,
     "Error encountered when reading the MIDI header chunk."},
    {"header_length_eight", "MThd" + be32(8) + be16(0) + be16(1) + be16(96) + be16(0) + valid_track,
     "Error encountered when reading the MIDI header chunk."},
    {"riff_data_chunk_not_first", "RIFF" + be32(40) + "RMID" + "LIST" + be32(4) + "INFO" + "data" + be32(26) + header(0, 1, 96) + valid_track,
     "Error encountered when reading the MIDI header chunk."},
    {"riff_inside_riff", riff_wrapped(riff_wrapped(header(0, 1, 96) + valid_track)),
     "Error encountered when reading the MIDI header chunk."},
    {"smpte_division", header(1, 1, 0xE728) + valid_track,
     "The SMPTE time codes used in this file are not supported by this program."},
    {"smpte_before_format_two", header(2, 1, 0xE728) + valid_track,
     "The SMPTE time codes used in this file are not supported by this program."},
    {"format_three", header(3, 1, 96) + valid_track, "Error due to inconsistent information in MIDI header chunk."},
    {"negative_format", header(0xFFFF, 1, 96) + valid_track, "Error due to inconsistent information in MIDI header chunk."},
    {"format_zero_two_tracks", header(0, 2, 96) + valid_track + valid_track,
     "Error due to inconsistent information in MIDI header chunk."},
    {"format_zero_no_track", header(0, 0, 96), "Error due to inconsistent information in MIDI header chunk."},
    {"format_two", header(2, 1, 96) + valid_track, "The format of this MIDI file is not supported by this program."},
    {"track_count_above_32767", header(1, 0x8000, 96) + valid_track, "Error encountered when allocating memory for this file."},
    {"no_track_chunk", header(0, 1, 96), "Error encountered when reading track chunk."},
    {"short_track_chunk_header", header(0, 1, 96) + "MTrk" + bytes({0, 0}), "Error encountered when reading track chunk."},
    {"other_chunk_where_track_expected", header(0, 1, 96) + "XTrk" + be32(4) + end_of_track,
     "Error encountered when reading track chunk."},
    {"second_track_missing", header(1, 2, 96) + valid_track, "Error encountered when reading track chunk."},
    {"short_track_data", header(0, 1, 96) + "MTrk" + be32(10) + end_of_track, "Error encountered when reading track chunk."},
    {"track_longer_than_memory", header(0, 1, 96) + "MTrk" + be32(0xFFFFFFF0) + end_of_track,
     "Error encountered when reading track chunk."},
};

// GoogleTest finds this overload by the parameter's type and prints the row's name in reports;
// without it the struct would be shown as raw bytes.
void PrintTo(const RefusedFile& c, std::ostream* os) { *os << c.name; }

class RefusedFileTest : public testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedFileTest, is_refused_with_the_text_of_the_failed_check_and_holds_no_tracks) {
    Loaded loaded = load(GetParam().file);
    EXPECT_EQ(text(loaded.error), GetParam().error);
    // A refused load is not followed by FreeMidiSong, so tracks still held here would leak.
    EXPECT_EQ(loaded.song.tracks, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Loader, RefusedFileTest, testing::ValuesIn(refused_files),
                         [](const auto& info) { return std::string(info.param.name); });

struct InvalidTrack {
    const char* name;
    // Nothing is appended to it, so a row that should get past its early events must add
    // end_of_track itself.
    std::string events;  // the whole track data
    const char* problem;
};

// The offset counts the track bytes read so far, including an offending byte: in 00 90 90 40 the
// second 90 is the third byte, giving offset 3. When data runs out it is the track's length. The
// delta-time 84 80 80 80 00 is 4 << 28 = 0x40000000, one above the largest accepted value. In the
// overflow row two delta-times of 0x3FFFFFFF add up to 0x7FFFFFFE and the third no longer fits;
// two events of 8 bytes and a delta-time of 5 give offset 21.
const InvalidTrack invalid_tracks[] = {
    {"empty_track", "", "Track 0 Offset 0: Delta-time problem."},
    {"no_end_of_track", bytes({0x00, 0x90, 0x3C, 0x40}), "Track 0 Offset 4: Delta-time problem."},
    {"delta_time_cut_short", bytes({0x81}), "Track 0 Offset 1: Delta-time problem."},
    {"delta_time_past_the_value_limit", bytes({0x84, 0x80, 0x80, 0x80, 0x00}) + end_of_track,
     "Track 0 Offset 5: Delta-time problem."},
    {"total_ticks_overflow",
     bytes({0x83, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00, 0x83, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00,
            0x83, 0xFF, 0xFF, 0xFF, 0x7F}) + end_of_track,
     "Track 0 Offset 21: Total ticks can't fit in integer."},
    {"first_byte_missing", bytes({0x00}), "Track 0 Offset 1: First byte problem."},
    {"meta_type_missing", bytes({0x00, 0xFF}), "Track 0 Offset 2: Second byte problem on meta-event."},
    {"text_length_missing", bytes({0x00, 0xFF, 0x01}), "Track 0 Offset 3: Variable-length problem on meta-event."},
    {"text_cut_short", bytes({0x00, 0xFF, 0x01, 0x05, 0x41, 0x42}), "Track 0 Offset 6: Variable-length data on meta-event."},
    {"tempo_length_missing", bytes({0x00, 0xFF, 0x51}), "Track 0 Offset 3: Length problem on meta-event."},
    {"tempo_cut_short", bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1}), "Track 0 Offset 6: Data problem on meta-event."},
    {"sysex_length_missing", bytes({0x00, 0xF0}), "Track 0 Offset 2: Variable-length problem on SysEx message."},
    {"sysex_cut_short", bytes({0x00, 0xF7, 0x05, 0x01, 0x02}), "Track 0 Offset 5 Variable-Length data on SysEx message."},
    {"song_position_byte", bytes({0x00, 0xF2, 0x00, 0x00}) + end_of_track, "Track 0 Offset 2: Incorrect first byte."},
    {"system_reset_byte", bytes({0x00, 0xFE}) + end_of_track, "Track 0 Offset 2: Incorrect first byte."},
    {"first_data_byte_missing", bytes({0x00, 0x90}), "Track 0 Offset 2: Message first data byte problem."},
    {"first_data_byte_is_status", bytes({0x00, 0x90, 0x90, 0x40}) + end_of_track,
     "Track 0 Offset 3: Message first data byte problem."},
    {"second_data_byte_missing", bytes({0x00, 0x90, 0x3C}), "Track 0 Offset 3: Message second data byte problem."},
    {"second_data_byte_is_status", bytes({0x00, 0xB0, 0x07, 0xFF}) + end_of_track,
     "Track 0 Offset 4: Message second data byte problem."},
    {"running_status_second_byte_missing", bytes({0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E}),
     "Track 0 Offset 6: Message second data byte problem."},
};

void PrintTo(const InvalidTrack& c, std::ostream* os) { *os << c.name; }

class InvalidTrackTest : public testing::TestWithParam<InvalidTrack> {};

TEST_P(InvalidTrackTest, is_refused_with_its_track_offset_and_problem) {
    // The chunk length matches the data, so reading the chunk succeeds and only validation can
    // refuse the file. With a single track the reported number is 0.
    Loaded loaded = load(header(0, 1, 96) + "MTrk" + be32(uint32_t(GetParam().events.size())) + GetParam().events);
    // Compared as a whole, so punctuation and capitals in the table must match the loader's text
    // exactly.
    EXPECT_EQ(text(loaded.error), in_file + GetParam().problem);
    EXPECT_EQ(loaded.song.tracks, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Validation, InvalidTrackTest, testing::ValuesIn(invalid_tracks),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the loader directly, because load() creates the file it opens.
TEST(Loader, missing_file_cannot_be_loaded_for_reading) {
    MidiSong song{};
    EXPECT_EQ(text(LoadMidiFile("/nonexistent-mellowtint-dir/song.mid", &song)), "File cannot be loaded for reading.");
}

TEST(Loader, problem_names_the_track_it_was_found_in_and_releases_the_tracks_before_it) {
    // Tracks are numbered from 0, so the bad one is Track 2. Its byte F4 follows a one-byte
    // delta-time, which makes the offset 2.
    Loaded loaded = load(header(1, 3, 96) + valid_track + valid_track + track(bytes({0x00, 0xF4})));
    EXPECT_EQ(text(loaded.error), in_file + "Track 2 Offset 2: Incorrect first byte.");
    EXPECT_EQ(loaded.song.tracks, nullptr);
}

TEST(Loader, valid_file_holds_its_header_values_default_tempo_and_track_data) {
    // A program change with one data byte, then a note-on 0x60 ticks later, then end-of-track at
    // once: 3 + 4 + 4 = 11 bytes and 0x60 ticks in total.
    std::string events = bytes({0x00, 0xC0, 0x05, 0x60, 0x90, 0x3C, 0x40}) + end_of_track;
    Loaded loaded = load(header(1, 2, 480) + track(events) + valid_track);
    ASSERT_EQ(loaded.error, nullptr) << loaded.error;
    MidiSong& song = loaded.song;
    EXPECT_EQ(song.format, 1);
    EXPECT_EQ(song.trackCount, 2);
    EXPECT_EQ(song.division, 480);
    // Microseconds per quarter note, the MIDI default of 120 beats a minute; the file holds no
    // tempo event that could have set it.
    EXPECT_EQ(song.tempo, 500000);
    ASSERT_NE(song.tracks, nullptr);
    ASSERT_EQ(song.tracks[0].length, events.size());
    EXPECT_EQ(std::memcmp(song.tracks[0].data, events.data(), events.size()), 0);
    EXPECT_EQ(song.tracks[0].totalTicks, 0x60);
    // From here to the wait, the fields must still have their starting values after a load, even
    // though validation has already gone through the events.
    EXPECT_EQ(song.tracks[0].readPosition, nullptr);
    EXPECT_EQ(song.tracks[0].runningStatus, 0);
    EXPECT_FALSE(song.tracks[0].started);
    EXPECT_FALSE(song.tracks[0].ended);
    EXPECT_EQ(song.tracks[0].wait, 0.0f);
    EXPECT_EQ(song.tracks[1].length, 4u);
    FreeMidiSong(&song);
}

TEST(Loader, riff_wrapped_file_loads_exactly_as_the_bare_file) {
    std::string smf = header(1, 2, 240) + track(bytes({0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00}) + end_of_track) + valid_track;
    Loaded bare = load(smf);
    // The wrapper leaves both of its size fields at zero, so this also shows that the loader does
    // not depend on them.
    Loaded wrapped = load(riff_wrapped(smf));
    ASSERT_EQ(bare.error, nullptr);
    ASSERT_EQ(wrapped.error, nullptr) << wrapped.error;
    EXPECT_EQ(wrapped.song.format, bare.song.format);
    EXPECT_EQ(wrapped.song.trackCount, bare.song.trackCount);
    EXPECT_EQ(wrapped.song.division, bare.song.division);
    for (int i = 0; i < 2; ++i) {
        // Has to stop the test on a mismatch, since memcmp below would otherwise read past the end
        // of the shorter track.
        ASSERT_EQ(wrapped.song.tracks[i].length, bare.song.tracks[i].length);
        EXPECT_EQ(std::memcmp(wrapped.song.tracks[i].data, bare.song.tracks[i].data, bare.song.tracks[i].length), 0);
        EXPECT_EQ(wrapped.song.tracks[i].totalTicks, bare.song.tracks[i].totalTicks);
    }
    FreeMidiSong(&bare.song);
    FreeMidiSong(&wrapped.song);
}

struct AcceptedTrack {
    const char* name;
    std::string events;
    // The sum of the delta-times up to and including the one before end-of-track.
    int32_t totalTicks;
};

// Lengths and times worked out: 81 48 is 1 * 128 + 72 = 200 text bytes, and 80 80 80 81 00 is 128
// ticks although it takes five bytes. The meta-event of type 0x10 has its length read as a plain
// byte, so 80 means 128 and does not announce a second length byte. In the last row 41 reuses
// status D3 with one data byte, and the ticks are 5 + 5 = 10.
const AcceptedTrack accepted_tracks[] = {
    {"bytes_after_end_of_track_are_ignored", end_of_track + bytes({0xF4, 0xFF, 0xFF}), 0},
    {"end_of_track_without_its_length_byte", bytes({0x00, 0xFF, 0x2F}), 0},
    {"tempo_of_any_length", bytes({0x00, 0xFF, 0x51, 0x05, 0x07, 0xA1, 0x20, 0x00, 0x00}) + end_of_track, 0},
    {"text_of_200_bytes_with_a_two_byte_length", bytes({0x00, 0xFF, 0x01, 0x81, 0x48}) + std::string(200, 'a') + end_of_track, 0},
    {"running_status_after_a_meta_event",
     bytes({0x00, 0xC0, 0x05, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x07}) + end_of_track, 0},
    {"running_status_after_sysex", bytes({0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3E, 0x40}) + end_of_track, 0},
    {"data_byte_before_any_status_takes_two_data_bytes", bytes({0x00, 0x3C, 0x40}) + end_of_track, 0},
    {"four_byte_delta_time_at_the_limit", bytes({0x83, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00}), 0x3FFFFFFF},
    {"five_byte_delta_time_of_small_value", bytes({0x80, 0x80, 0x80, 0x81, 0x00, 0xFF, 0x2F, 0x00}), 128},
    {"meta_length_of_128_read_as_one_byte", bytes({0x00, 0xFF, 0x10, 0x80}) + std::string(128, 'x') + end_of_track, 0},
    {"program_change_and_channel_pressure_take_one_data_byte",
     bytes({0x00, 0xC3, 0x10, 0x05, 0xD3, 0x40, 0x05, 0x41}) + end_of_track, 10},
};

void PrintTo(const AcceptedTrack& c, std::ostream* os) { *os << c.name; }

class AcceptedTrackTest : public testing::TestWithParam<AcceptedTrack> {};

TEST_P(AcceptedTrackTest, passes_validation_with_its_total_ticks) {
    // track() adds no end-of-track, so a row supplies its own, which lets one of them end without
    // the length byte.
    Loaded loaded = load(header(0, 1, 96) + track(GetParam().events));
    ASSERT_EQ(loaded.error, nullptr) << loaded.error;
    EXPECT_EQ(loaded.song.tracks[0].totalTicks, GetParam().totalTicks);
    FreeMidiSong(&loaded.song);
}

INSTANTIATE_TEST_SUITE_P(Validation, AcceptedTrackTest, testing::ValuesIn(accepted_tracks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Loader, format_one_without_tracks_and_division_zero_load) {
    // Only format 0 insists on one track; the same count of zero is refused there by the row
    // format_zero_no_track.
    Loaded empty = load(header(1, 0, 96));
    ASSERT_EQ(empty.error, nullptr) << empty.error;
    EXPECT_EQ(empty.song.trackCount, 0);
    FreeMidiSong(&empty.song);
    Loaded still = load(header(0, 1, 0) + valid_track);
    ASSERT_EQ(still.error, nullptr) << still.error;
    EXPECT_EQ(still.song.division, 0);
    FreeMidiSong(&still.song);
}

TEST(Loader, chunks_after_the_last_expected_track_are_never_read) {
    // The header promises one track. Were the loader to read on, the huge JUNK length or the
    // cut-off MTrk would make it fail.
    Loaded loaded = load(header(1, 1, 96) + valid_track + "JUNK" + be32(0xFFFFFFFF) + "MTrk");
    EXPECT_EQ(loaded.error, nullptr) << loaded.error;
    FreeMidiSong(&loaded.song);
}

TEST(Loader, free_releases_the_tracks_once_and_keeps_the_header_values) {
    Loaded loaded = load(header(1, 2, 96) + valid_track + valid_track);
    ASSERT_EQ(loaded.error, nullptr);
    FreeMidiSong(&loaded.song);
    // The count outlives the tracks, so code that uses a song must test the pointer, not
    // trackCount, before indexing.
    EXPECT_EQ(loaded.song.tracks, nullptr);
    EXPECT_EQ(loaded.song.trackCount, 2);
    EXPECT_EQ(loaded.song.division, 96);
    // A second release of the same song must do nothing, which the null pointer left by the first
    // makes possible.
    FreeMidiSong(&loaded.song);
    EXPECT_EQ(loaded.song.tracks, nullptr);
}

TEST(Loader, read_functions_stop_at_the_end_without_moving) {
    // 81 00 is a complete value, 1 * 128 + 0 = 128. 85 has its continuation bit set but nothing
    // follows it.
    const BYTE data[] = {0x81, 0x00, 0x85};
    const BYTE* p = data;
    EXPECT_EQ(ReadVarLen(&p, data + 3), 128);
    EXPECT_EQ(p, data + 2);
    EXPECT_EQ(ReadVarLen(&p, data + 3), -1);
    // The lone 85 was consumed before the data ran out, so the pointer is at the end; the next
    // read fails there and leaves it in place.
    EXPECT_EQ(p, data + 3);
    EXPECT_EQ(ReadTrackByte(&p, data + 3), -1);
    EXPECT_EQ(p, data + 3);
}

TEST(Loader, programs_own_song_loads_without_error) {
    MidiSong song{};
    const char* error = LoadMidiFile(MELLOWTINT_SONG_FILE, &song);
    // Compared as text so that a failure prints the loader's own message.
    EXPECT_EQ(text(error), "(none)");
    // Needed besides the error check, because a format 1 file without tracks also loads without
    // error.
    EXPECT_GT(song.trackCount, 0);
    FreeMidiSong(&song);
}

}  // namespace
