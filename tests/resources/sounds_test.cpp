// The 38 sound effects: PCM mono 22050 Hz WAVE files with the sample widths and
// lengths the player expects, distinct fill sounds of even loudness, one-shots
// that start and end in silence and loops whose seam does not click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/resources/resource_files.h"

namespace {

using namespace resource_files;

struct SoundRule {
    int first;
    int last;
    int bits;
    size_t minBytes;  // whole resource, header included
    size_t maxBytes;
};

const SoundRule kRules[] = {
    {1, 4, 16, 19756, 20068},  // fill sounds, about 0.45 s
    {5, 34, 8, 9241, 10376},   // fill sounds, 0.42 to 0.47 s
    {35, 35, 16, 2234, 2234},  // fill loop, about 50 ms
    {36, 36, 16, 2188, 2188},  // clear loop, about 50 ms
    {37, 37, 16, 18084, 18084},  // clear, 0.41 s
    {38, 38, 16, 4658, 4658},  // click, about 0.1 s
};

struct Sound {
    Bytes file;
    int bits = 0;
    std::vector<double> samples;  // -1 to 1
};

Sound LoadSound(int id)
{
    static const ResourceScript script = ReadResourceScript();
    Sound s;
    const auto entry = script.entries.find(std::to_string(id));
    if (entry == script.entries.end() || entry->second.type != "WAVE")
        return s;
    s.file = ReadFile(entry->second.file);
    if (s.file.size() < 44)
        return s;
    s.bits = static_cast<int>(U16(s.file, 34));
    const size_t count = U32(s.file, 40) / (s.bits / 8);
    for (size_t i = 0; i < count && 44 + (i + 1) * (s.bits / 8) <= s.file.size(); ++i)
        s.samples.push_back(s.bits == 8 ? (s.file[44 + i] - 128) / 128.0
                                        : static_cast<int16_t>(U16(s.file, 44 + 2 * i)) / 32768.0);
    return s;
}

// How loud a short effect sounds: the RMS of its loudest 50 ms (all of a shorter sound).
double Loudness(const std::vector<double>& x)
{
    const size_t window = std::min<size_t>(1102, x.size());
    if (window == 0)
        return 0;
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= window)
            sum -= x[i - window] * x[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, sum / window);
    }
    return std::sqrt(loudest);
}

TEST(Sounds, every_sound_is_mono_pcm_at_22050_hz_with_its_width_and_length)
{
    for (const SoundRule& rule : kRules)
        for (int id = rule.first; id <= rule.last; ++id) {
            SCOPED_TRACE(id);
            const Sound s = LoadSound(id);
            ASSERT_GE(s.file.size(), 44u);
            EXPECT_EQ(std::string(s.file.begin(), s.file.begin() + 4), "RIFF");
            EXPECT_EQ(U32(s.file, 4), s.file.size() - 8);
            EXPECT_EQ(std::string(s.file.begin() + 8, s.file.begin() + 16), "WAVEfmt ");
            EXPECT_EQ(U32(s.file, 16), 16u);
            EXPECT_EQ(U16(s.file, 20), 1u) << "PCM";
            EXPECT_EQ(U16(s.file, 22), 1u) << "mono";
            EXPECT_EQ(U32(s.file, 24), 22050u);
            EXPECT_EQ(U32(s.file, 28), 22050u * rule.bits / 8);
            EXPECT_EQ(U16(s.file, 32), static_cast<unsigned>(rule.bits / 8));
            EXPECT_EQ(s.bits, rule.bits);
            EXPECT_EQ(std::string(s.file.begin() + 36, s.file.begin() + 40), "data");
            EXPECT_EQ(U32(s.file, 40), s.file.size() - 44);
            EXPECT_GE(s.file.size(), rule.minBytes);
            EXPECT_LE(s.file.size(), rule.maxBytes);
        }
}

TEST(Sounds, the_34_fill_sounds_are_all_different_and_equally_loud)
{
    std::set<std::vector<double>> seen;
    double quietest = 1, loudest = 0;
    for (int id = 1; id <= 34; ++id) {
        const Sound s = LoadSound(id);
        ASSERT_FALSE(s.samples.empty()) << id;
        seen.insert(s.samples);
        const double rms = Loudness(s.samples);
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_EQ(seen.size(), 34u);
    EXPECT_GT(quietest, 0.1);
    EXPECT_LT(loudest / quietest, 1.5) << "loudness within about 3.5 dB";
}

TEST(Sounds, one_shot_sounds_fade_in_and_out_so_that_they_never_click)
{
    for (int id : {1, 2, 3, 4, 5, 12, 20, 34, 37, 38}) {
        SCOPED_TRACE(id);
        const Sound s = LoadSound(id);
        ASSERT_GT(s.samples.size(), 200u);
        const double tolerance = s.bits == 8 ? 2.5 / 128 : 0.01;
        EXPECT_LE(std::fabs(s.samples.front()), tolerance);
        EXPECT_LE(std::fabs(s.samples.back()), tolerance);
        double peak = 0;
        for (double v : s.samples)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.99) << "no clipping";
    }
}

TEST(Sounds, loops_join_their_end_to_their_start_without_a_jump)
{
    // Played in a loop, sample n-1 is followed by sample 0: that step must be
    // no bigger than the steps inside the sound.
    for (int id : {35, 36}) {
        SCOPED_TRACE(id);
        const Sound s = LoadSound(id);
        ASSERT_GT(s.samples.size(), 1000u);
        double largest = 0;
        for (size_t i = 1; i < s.samples.size(); ++i)
            largest = std::max(largest, std::fabs(s.samples[i] - s.samples[i - 1]));
        const double seam = std::fabs(s.samples.front() - s.samples.back());
        EXPECT_LE(seam, largest);
        EXPECT_GT(Loudness(s.samples), 0.02) << "the loop is audible";
    }
}

}  // namespace
