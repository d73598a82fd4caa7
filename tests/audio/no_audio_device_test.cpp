// With no audio device: effects and MIDI output are refused at once, and the sequencer
// runs nothing. Its own process, since the layer opens its device once per process.
#include <gtest/gtest.h>

#include "audio/midi_player.h"
#include "headless.h"
#include "midi_bytes.h"
#include "win32.h"

namespace {

MidiPlayer player;

TEST(NoAudioDevice, effects_and_music_are_off_and_the_sequencer_runs_nothing) {
    headless::fail_audio(true);
    auto image = midi_bytes::bytes({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PlaySoundA(image.data(), nullptr, SND_ASYNC | SND_MEMORY));
    EXPECT_FALSE(PlaySoundA(image.data(), nullptr, SND_ASYNC | SND_MEMORY));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "mellowtint: sound is off: no audio device could be opened\n")
        << "said once";
    EXPECT_EQ(headless::recorded_sounds().size(), 2u) << "the calls are still seen";
    HMIDIOUT device;
    EXPECT_EQ(midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL), MIDIERR_NODEVICE);
    EXPECT_EQ(device, nullptr);

    player.Open();
    EXPECT_EQ(player.device, nullptr);
    midi_bytes::ScratchDirectory dir;
    std::string path = dir.write("song.mid", midi_bytes::single_track(midi_bytes::bytes({0x00, 0x90, 60, 0x40})));
    player.Play(path.c_str());
    EXPECT_FALSE(player.playing) << "no timer";
    EXPECT_EQ(player.song.tracks, nullptr) << "no song loaded";
    float samples[2 * 64];
    EXPECT_FALSE(headless::render_audio(samples, 64)) << "no audio was opened";
}

}  // namespace
