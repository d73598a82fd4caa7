// PlaySoundA from memory on the headless host: what the mixer renders (48 kHz stereo)
// for one-shot, looped, replaced and stopped effects with their fades, the resampling
// of other rates, the PCM formats, and the images that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "headless.h"
#include "win32.h"
#include "winmm/wave_image.h"

namespace {

// Images made at this rate need no resampling, so tests that use it can compare rendered samples
// with exact values.
constexpr int mixer_rate = 48000;

// Low byte first. Negative samples come out in two's complement: -32768 becomes the bytes 00 80.
std::string le16(int v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string le32(uint32_t v) { return le16(int(v & 0xFFFF)) + le16(int(v >> 16)); }

// The size field counts the body without its padding: the body "odd" is stored with size 3,
// followed by one zero byte to keep the next chunk on an even offset.
std::string chunk(const std::string& id, const std::string& body) {
    return id + le32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// Block align and byte rate are derived from the other fields: 16-bit stereo at 22050 Hz gives 4
// and 88200. Nothing is checked, so the malformed images can be built with the same function.
std::string fmt_body(int channels, int rate, int bits, int tag = 1) {
    int align = channels * bits / 8;
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// The RIFF size covers the form type and the chunks, but not the eight bytes of "RIFF" and the
// size itself.
std::vector<uint8_t> riff(const std::string& chunks, const std::string& form = "WAVE") {
    std::string body = form + chunks;
    std::string image = "RIFF" + le32(uint32_t(body.size())) + body;
    return {image.begin(), image.end()};
}

// With two channels the samples are interleaved, left first, so four samples make two frames.
std::vector<uint8_t> wave16(int rate, const std::vector<int>& samples, int channels = 1) {
    std::string data;
    for (int s : samples) data += le16(s);
    return riff(chunk("fmt ", fmt_body(channels, rate, 16)) + chunk("data", data));
}

// 8-bit samples are unsigned with 128 as silence: 0 decodes to -1.0 and 192 to (192 - 128) / 128 =
// 0.5.
std::vector<uint8_t> wave8(int rate, const std::vector<int>& samples, int channels = 1) {
    std::string data;
    for (int s : samples) data += char(s);
    return riff(chunk("fmt ", fmt_body(channels, rate, 8)) + chunk("data", data));
}

std::vector<float> render(int frames) {
    // Filled with 99, far outside the range of a sample, so that a frame the mixer leaves
    // unwritten shows up in the comparisons.
    std::vector<float> out(2 * frames, 99.0f);
    EXPECT_TRUE(headless::render_audio(out.data(), frames));
    return out;
}

// The left channel of the rendered frames.
std::vector<float> left(const std::vector<float>& stereo) {
    std::vector<float> l;
    for (size_t i = 0; i < stereo.size(); i += 2) l.push_back(stereo[i]);
    return l;
}

// The image goes in through the sound name parameter, so flags need SND_MEMORY for it to be read
// as bytes. No length is passed: the decoder has only the sizes inside the image to go by.
BOOL play(const std::vector<uint8_t>& image, DWORD flags) {
    return PlaySoundA(reinterpret_cast<LPCSTR>(image.data()), nullptr, flags);
}

class WaveTest : public testing::Test {
protected:
    void SetUp() override {
        // Stops what an earlier test left playing. It comes before the records are cleared because
        // this call is recorded too.
        PlaySoundA(nullptr, nullptr, 0);
        headless::clear_audio_records();
    }
};

constexpr float level = 0.7f;  // the effects' level in the mix
constexpr int fade = 144;       // frames of a fade in or out (3 ms)

// The largest step between neighbouring samples of a channel.
float largest_step(const std::vector<float>& channel, size_t from = 0, size_t to = SIZE_MAX) {
    float step = 0;
    // Each step looks back one sample, so the range starts at 1 at the earliest; with from = 288
    // the first step measured is the one from sample 287 to 288.
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, channel.size()); ++i) {
        step = std::max(step, std::fabs(channel[i] - channel[i - 1]));
    }
    return step;
}

TEST_F(WaveTest, one_shot_effect_fades_in_plays_its_frames_once_then_falls_silent) {
    auto image = wave16(mixer_rate, std::vector<int>(400, 16384));
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY));
    auto out = render(600);
    for (int i = 0; i < 600; ++i) {
        // 16384 is half of full scale, so the plateau is 0.5 * 0.7 = 0.35. The gain is (i + 1) /
        // 144: frame 0 already sounds at 1/144 and frame 143 reaches the plateau. An effect that
        // reaches its own end stops there without a fade-out.
        float expected = i >= 400 ? 0.0f : 0.5f * level * float(std::min(i + 1, fade)) / fade;
        ASSERT_FLOAT_EQ(out[2 * i], expected) << "frame " << i;
        ASSERT_EQ(out[2 * i + 1], out[2 * i]) << "mono on both sides, frame " << i;
    }
}

TEST_F(WaveTest, looped_effect_repeats_without_a_seam_across_renders) {
    std::vector<int> ramp;
    for (int i = 0; i < 50; ++i) ramp.push_back(i * 256);
    auto image = wave16(mixer_rate, ramp);
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY | SND_LOOP));
    std::vector<float> heard;
    // Blocks of 37 frames against a loop of 50 put the loop's end at changing places within a
    // block; 20 blocks make 740 frames, nearly 15 passes.
    for (int call = 0; call < 20; ++call) {
        auto part = left(render(37));
        heard.insert(heard.end(), part.begin(), part.end());
    }
    // Checked from the end of the fade-in. A frame dropped or doubled at a loop's end would shift
    // all that follow against the ramp.
    for (size_t i = fade; i < heard.size(); ++i) ASSERT_FLOAT_EQ(heard[i], level * ramp[i % 50] / 32768.0f) << "frame " << i;
}

// Power of a sine of `hertz` in samples (Goertzel), after a Blackman-Harris window
// whose side lobes lie below -92 dB.
double power_at(const std::vector<float>& samples, double hertz) {
    const size_t n = samples.size();
    const double w = 2 * M_PI * hertz / mixer_rate;
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < n; ++i) {
        double x = 2 * M_PI * double(i) / double(n - 1);
        double window = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        double s = samples[i] * window + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // The power is not normalised by length or window, so only ratios between results for the same
    // samples mean anything.
    return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

TEST_F(WaveTest, effect_at_22050_hz_is_resampled_without_images) {
    // An 8 kHz tone at 22050 Hz: interpolation would leave images of it at 14050 Hz and
    // elsewhere; a band-limited resampler leaves nothing 80 dB under the tone.
    std::vector<int> tone;
    for (int i = 0; i < 22050; ++i) tone.push_back(int(std::lround(16000 * std::sin(2 * M_PI * 8000 * i / 22050.0))));
    auto image = wave16(22050, tone);
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY));
    // Skips the first 0.1 s, with the fade-in. The tone lasts one second, 48000 frames, so the
    // 16384 frames measured next lie wholly inside it.
    render(4800);
    auto heard = left(render(16384));
    double signal = power_at(heard, 8000);
    double worst = 0, worst_at = 0;
    for (double hertz = 50; hertz < mixer_rate / 2; hertz += 25) {
        // The window spreads the tone over a few bins of 48000 / 16384, about 2.9 Hz, on each
        // side; leaving out 100 Hz keeps the tone itself from being taken for an image.
        if (std::fabs(hertz - 8000) < 100) continue;
        double p = power_at(heard, hertz);
        if (p > worst) worst = p, worst_at = hertz;
    }
    // The values are powers, hence the factor 10: -80 dB is a ratio of 1e-8.
    EXPECT_LT(10 * std::log10(worst / signal), -80) << "at " << worst_at << " Hz";
}

TEST_F(WaveTest, effect_at_22050_hz_lasts_as_long_as_its_data) {
    auto image = wave16(22050, std::vector<int>(2205, 8192));  // 0.1 s
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY));
    auto out = left(render(6000));
    int sounding = 0;
    for (float v : out) sounding += v != 0.0f;
    // 2205 frames at 22050 Hz are 0.1 s, which is 4800 frames at 48 kHz; two frames of slack allow
    // for the resampler's edges.
    EXPECT_NEAR(sounding, 4800, 2);
    EXPECT_NEAR(out[2400], 0.25f * level, 0.001f);
}

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> image;
    int channels;
    // Interleaved, with full scale at 1.0.
    std::vector<float> samples;
};

TEST(WaveImage, eight_and_sixteen_bit_mono_and_stereo_samples_are_decoded) {
    const DecodeCase cases[] = {
        {"8-bit mono", wave8(mixer_rate, {0, 128, 255, 192}), 1, {-1.0f, 0.0f, 127 / 128.0f, 0.5f}},
        {"16-bit stereo", wave16(22050, {-32768, 16384, 32767, -16384}, 2), 2, {-1.0f, 0.5f, 32767 / 32768.0f, -0.5f}},
        {"8-bit stereo", wave8(11025, {64, 192}, 2), 2, {-0.5f, 0.5f}},
        {"odd chunks padded, unknown skipped",
         riff(chunk("LIST", "odd") + chunk("fmt ", fmt_body(1, mixer_rate, 8)) + chunk("data", "\xC0\x40\xC0")), 1,
         {0.5f, -0.5f, 0.5f}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = winmm::decode_wave_image(c.image.data());
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->channels, c.channels);
        // Exact equality is sound here: the expected values are integers divided by 128 or 32768,
        // powers of two, which a float holds without rounding.
        EXPECT_EQ(sound->samples, c.samples);
    }
}

TEST_F(WaveTest, stereo_effect_keeps_its_sides) {
    auto image = wave16(mixer_rate, {16384, -8192, 16384, -8192, 16384, -8192, 16384, -8192}, 2);
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY | SND_LOOP));
    auto out = render(fade + 2);
    // Frame 144 is the first after the fade-in has reached full gain; its left sample is at 2 *
    // 144 and its right one directly behind.
    EXPECT_FLOAT_EQ(out[2 * fade], 0.5f * level);
    EXPECT_FLOAT_EQ(out[2 * fade + 1], -0.25f * level);
}

TEST_F(WaveTest, new_effect_crossfades_over_the_playing_one_and_a_null_sound_fades_it_out) {
    auto loud = wave16(mixer_rate, std::vector<int>(4000, 16384));
    auto soft = wave16(mixer_rate, std::vector<int>(4000, -8192));
    ASSERT_TRUE(play(loud, SND_ASYNC | SND_MEMORY | SND_LOOP));
    render(500);
    ASSERT_TRUE(play(soft, SND_ASYNC | SND_MEMORY));
    auto crossfade = left(render(fade + 10));
    // Going from 0.5 to -0.25 is a change of 0.75 times the level, spread over 144 frames; 0.76
    // leaves room for rounding. The stop below goes from -0.25 to 0, hence 0.26.
    EXPECT_LE(largest_step(crossfade), 0.76f * level / fade) << "no jump from one to the other";
    EXPECT_FLOAT_EQ(crossfade.back(), -0.25f * level);
    EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0));
    auto stop = left(render(fade + 10));
    EXPECT_LE(largest_step(stop), 0.26f * level / fade);
    // The last ten frames lie beyond the 144 of the fade and must be exactly zero.
    EXPECT_EQ(std::vector<float>(stop.end() - 10, stop.end()), std::vector<float>(10, 0.0f));
}

TEST_F(WaveTest, loops_of_the_program_start_and_stop_with_no_step_above_the_sound_s_own) {
    // A loop that starts and ends far from zero, like the fill's and the clear's.
    std::vector<int> loop;
    // The samples swing between 500 and 3500 and start at 2000, so without fades both the start
    // and the stop would jump.
    for (int i = 0; i < 1102; ++i) loop.push_back(int(2000 + 1500 * std::sin(2 * M_PI * i / 1102.0)));
    auto image = wave16(22050, loop);
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY | SND_LOOP));
    auto heard = left(render(12000));
    // Measured after the fade-in over many passes of the loop, so it includes the step where the
    // loop's end meets its beginning.
    float own = largest_step(heard, 2 * fade, heard.size());
    EXPECT_LE(largest_step(heard, 0, 2 * fade), own) << "the start";
    // The first sample counts as a step up from the silence before it.
    EXPECT_LT(std::fabs(heard[0]), own);
    PlaySoundA(nullptr, nullptr, 0);
    auto stopped = left(render(2 * fade));
    // The last sample heard is put in front so that the step from playing into the fade-out is
    // measured as well.
    stopped.insert(stopped.begin(), heard.back());
    EXPECT_LE(largest_step(stopped), own) << "the stop";
    EXPECT_EQ(stopped.back(), 0.0f);
}

// Each image is converted once and kept; new bytes at the same address are a new sound.
TEST_F(WaveTest, an_image_changed_in_place_plays_its_new_samples) {
    auto image = wave16(22050, std::vector<int>(2205, 8192));
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY));
    EXPECT_NEAR(left(render(1000))[999], 0.25f * level, 0.001f);
    auto other = wave16(22050, std::vector<int>(2205, -16384));
    // Both images have the same size, so the copy fits and the address stays the same; a lookup by
    // address alone would play the old samples.
    std::copy(other.begin(), other.end(), image.begin());
    ASSERT_TRUE(play(image, SND_ASYNC | SND_MEMORY));
    EXPECT_NEAR(left(render(1000))[999], -0.5f * level, 0.001f);
}

TEST_F(WaveTest, every_call_is_recorded_with_its_sound_and_flags) {
    auto image = wave16(mixer_rate, {1, 2, 3});
    play(image, SND_ASYNC | SND_MEMORY);
    play(image, SND_ASYNC | SND_MEMORY | SND_LOOP);
    PlaySoundA(nullptr, nullptr, 0);
    auto records = headless::recorded_sounds();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].wave, image.data());
    // SND_ASYNC is 1 and SND_MEMORY 4, making 5; SND_LOOP adds 8 and makes the 13 below.
    EXPECT_EQ(records[0].flags, 5u);
    EXPECT_EQ(records[1].wave, image.data());
    EXPECT_EQ(records[1].flags, 13u);
    EXPECT_EQ(records[2].wave, nullptr);
    EXPECT_EQ(records[2].flags, 0u);
}

TEST_F(WaveTest, sounds_not_in_memory_and_loops_that_would_block_are_refused) {
    auto image = wave16(mixer_rate, {1, 2, 3});
    EXPECT_FALSE(PlaySoundA("ding.wav", nullptr, SND_ASYNC));
    // Without SND_ASYNC the call returns when the sound has ended, and a loop has no end.
    EXPECT_FALSE(play(image, SND_MEMORY | SND_LOOP));
}

TEST_F(WaveTest, synchronous_effect_returns_after_it_has_played) {
    // The test renders nothing during the call, so its return may not depend on render().
    auto image = wave16(1000, std::vector<int>(50, 100));  // 50 ms
    auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(play(image, SND_MEMORY));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
}

struct MalformedImage {
    // Also the suffix of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<uint8_t> image;
};

std::vector<uint8_t> with_riff_size(std::vector<uint8_t> image, uint32_t size) {
    std::string s = le32(size);
    // Bytes 4 to 7 hold the RIFF size. The image is passed by value, so the caller's copy keeps
    // its own.
    std::memcpy(image.data() + 4, s.data(), 4);
    return image;
}

// Defined before the table that uses them, since objects of one source file are initialised in
// order. They take 24 and 12 bytes, so a correct RIFF size is 4 + 24 + 12 = 40, and the table's 4
// + 24 + 8 + 2 = 38 ends after the first of the two samples.
const std::string good_fmt = chunk("fmt ", fmt_body(1, 22050, 16));
const std::string good_data = chunk("data", le16(1) + le16(2));

const MalformedImage malformed_images[] = {
    {"not_riff", [] { auto i = riff(good_fmt + good_data); i[0] = 'X'; return i; }()},
    {"not_wave", riff(good_fmt + good_data, "AVI ")},
    {"riff_size_below_form_type", with_riff_size(riff(good_fmt + good_data), 3)},
    {"riff_size_ends_inside_data", with_riff_size(riff(good_fmt + good_data), 4 + 24 + 8 + 2)},
    {"no_fmt_chunk", riff(good_data)},
    {"data_before_fmt", riff(good_data + good_fmt)},
    {"no_data_chunk", riff(good_fmt + chunk("LIST", "INFO"))},
    {"fmt_too_short", riff(chunk("fmt ", fmt_body(1, 22050, 16).substr(0, 14)) + good_data)},
    {"not_pcm", riff(chunk("fmt ", fmt_body(1, 22050, 16, 3)) + good_data)},
    {"no_channels", riff(chunk("fmt ", fmt_body(0, 22050, 16)) + good_data)},
    {"three_channels", riff(chunk("fmt ", fmt_body(3, 22050, 16)) + good_data)},
    {"24_bit", riff(chunk("fmt ", fmt_body(1, 22050, 24)) + good_data)},
    {"rate_zero", riff(chunk("fmt ", fmt_body(1, 0, 16)) + good_data)},
    {"block_align_wrong", [] { auto body = fmt_body(1, 22050, 16); body[12] = 4; return riff(chunk("fmt ", body) + good_data); }()},
    {"chunk_size_past_the_image", riff(good_fmt + "data" + le32(0x7FFFFFF0) + le16(1))},
};

// GoogleTest finds this through the type's namespace and prints the name in its messages instead
// of the image's bytes.
void PrintTo(const MalformedImage& c, std::ostream* os) { *os << c.name; }

class MalformedImageTest : public testing::TestWithParam<MalformedImage> {};

TEST_P(MalformedImageTest, is_refused_and_stops_the_playing_effect) {
    auto loop = wave16(mixer_rate, std::vector<int>(64, 16384));
    // Gives the refused call something to stop.
    ASSERT_TRUE(play(loop, SND_ASYNC | SND_MEMORY | SND_LOOP));
    // An exact-size copy, so that a read past the image is caught by the sanitizer.
    std::vector<uint8_t> image = GetParam().image;
    EXPECT_FALSE(play(image, SND_ASYNC | SND_MEMORY));
    // The loop has not been rendered yet, so no fade-out is left to hear: all eight stereo frames,
    // 16 samples, are silent.
    EXPECT_EQ(render(8), std::vector<float>(16, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Wave, MalformedImageTest, testing::ValuesIn(malformed_images),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
