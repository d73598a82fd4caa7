// Fuzz target of the MIDI file loader and the sequencer: the input is a music file. A
// song that loads is played by the sequencer's timer callback, called here period after
// period, for at most a few thousand periods; at its end the song is not reloaded.
#include "audio/midi_file.h"
#include "audio/midi_player.h"
#include "tests/fuzz/fuzz_support.h"
#include "win32.h"

namespace {

constexpr int MAX_PERIODS = 4000;

MidiPlayer player;

bool AllTracksEnded(const MidiSong& song)
{
    for (int i = 0; i < song.trackCount; ++i)
        if (!song.tracks[i].ended)
            return false;
    return true;
}

void LoadAndPlay(const uint8_t* data, size_t size)
{
    if (!WriteInputFile("fuzz.mid", data, size))
        return;
    player.song = MidiSong{};
    if (LoadMidiFile("fuzz.mid", &player.song) != nullptr) {
        if (player.song.tracks != nullptr)
            FuzzFailure("a song that failed to load holds tracks");
        return;
    }
    player.timerPeriod = 1;
    player.lastPath = nullptr;  // no reload at the end of the song
    player.Rewind();
    for (int period = 0; period < MAX_PERIODS && !AllTracksEnded(player.song); ++period)
        MidiPlayer::OnTimer(0, 0, DWORD_PTR(&player), 0, 0);
    FreeMidiSong(&player.song);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProgram();
    midiOutOpen(&player.device, 0, 0, 0, CALLBACK_NULL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadAndPlay(data, size);
    ForgetHostRecords();
    return 0;
}
