// The music of the whole program (WinMain on the headless host): it starts while the
// program is active, stops when another application is activated, starts again from its
// first note on return, and the device closes on Quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "headless.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

constexpr uint32_t reset = 0xFFFFFFFF;

bool is_note_on(uint32_t message) { return (message & 0xF0) == 0x90 && (message >> 16 & 0x7F) != 0; }

// The channel messages recorded from index `from` on, up to the first reset after them.
std::vector<uint32_t> song_messages(const std::vector<headless::MidiRecord>& records, size_t from) {
    std::vector<uint32_t> messages;
    for (size_t i = from; i < records.size() && records[i].message != reset; ++i) messages.push_back(records[i].message);
    return messages;
}

size_t note_ons(const std::vector<uint32_t>& messages) {
    size_t n = 0;
    for (uint32_t m : messages) n += is_note_on(m);
    return n;
}

TEST(MusicScenario, music_plays_while_active_restarts_from_its_first_note_and_stops_on_quit) {
    ScenarioDirectory directory;
    std::vector<headless::MidiRecord> first_run, after_return;
    size_t deactivated_at = 0, reactivated_at = 0, quit_at = 0;
    std::vector<headless::Step> steps = {
        headless::pause(1500),
        [&] { first_run = headless::recorded_midi(); },
        [&] {
            deactivated_at = headless::recorded_midi().size();
            headless::focus(false);
        },
        headless::pause(300),
        [&] {
            reactivated_at = headless::recorded_midi().size();
            headless::focus(true);
        },
        headless::pause(1500),
        [&] { after_return = headless::recorded_midi(); },
    };
    steps.push_back([] { headless::key(VK_RETURN); });  // leaves the intro; Quit is on the colouring screen
    steps.push_back(headless::pause(200));
    steps.push_back([&] { quit_at = headless::recorded_midi().size(); });
    for (auto& step : QuitSteps()) steps.push_back(step);
    RunMellowtint(steps);
    std::vector<headless::MidiRecord> at_end = headless::recorded_midi();

    // Open: a reset and program 0 on the 16 channels; then the song.
    ASSERT_GE(first_run.size(), 17u);
    EXPECT_EQ(first_run[0].message, reset);
    size_t song_start = 17;
    std::vector<uint32_t> opening = song_messages(first_run, song_start);
    ASSERT_GE(note_ons(opening), 3u) << "the music started";

    // Deactivation: a reset, and nothing more until the program is active again. The
    // count was read before the deactivation was handled, while the music still played.
    ASSERT_GT(after_return.size(), reactivated_at);
    size_t reset_at = deactivated_at;
    while (reset_at < reactivated_at && after_return[reset_at].message != reset) ++reset_at;
    ASSERT_LT(reset_at, reactivated_at) << "no reset on deactivation";
    EXPECT_EQ(reactivated_at, reset_at + 1);

    // Reactivation: the song again from its first message.
    std::vector<uint32_t> again = song_messages(after_return, reactivated_at);
    size_t compared = std::min(opening.size(), again.size());
    ASSERT_GE(note_ons(std::vector<uint32_t>(again.begin(), again.begin() + compared)), 3u);
    EXPECT_EQ(std::vector<uint32_t>(again.begin(), again.begin() + compared),
              std::vector<uint32_t>(opening.begin(), opening.begin() + compared));

    // Quit: the music stops with one reset, and the closed device takes nothing more.
    ASSERT_GT(at_end.size(), quit_at);
    EXPECT_EQ(at_end.back().message, reset);
    size_t resets = 0;
    for (size_t i = quit_at; i < at_end.size(); ++i) resets += at_end[i].message == reset;
    EXPECT_EQ(resets, 1u);
}

// The left samples of interleaved stereo.
std::vector<float> left_of(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// A click: a step between samples more than three times any of the 10 ms before it.
// The program's music moves by small steps; a cut to silence jumps by its amplitude.
bool has_click(const std::vector<float>& left, size_t from) {
    const size_t window = 480;
    for (size_t i = std::max(from, window + 1); i < left.size(); ++i) {
        float step = std::fabs(left[i] - left[i - 1]), before = 0;
        for (size_t j = i - window; j < i; ++j) before = std::max(before, std::fabs(left[j] - left[j - 1]));
        if (step > 1e-3f && step > 3 * before) return true;
    }
    return false;
}

TEST(MusicScenario, quit_fades_the_music_out_instead_of_cutting_it) {
    ScenarioDirectory directory;
    size_t before_quit = 0;
    std::vector<headless::Step> steps = {
        headless::pause(100),
        [] { headless::capture_audio(true); },
        [] { headless::key(VK_RETURN); },
        headless::pause(2500),
        [&] { before_quit = headless::captured_audio().size() / 2; },
    };
    for (auto& step : QuitSteps()) steps.push_back(step);
    steps.push_back(headless::pause(300));
    RunMellowtint(steps);
    headless::capture_audio(false);
    std::vector<float> heard = left_of(headless::captured_audio());

    ASSERT_GT(before_quit, 48000u);
    float loudest = 0;
    for (size_t i = before_quit - 4800; i < before_quit; ++i) loudest = std::max(loudest, std::fabs(heard[i]));
    ASSERT_GT(loudest, 0.01f) << "the music played up to the quit";
    EXPECT_FALSE(has_click(heard, before_quit));
    EXPECT_LT(std::fabs(heard.back()), 1e-4f) << "silent at the end";
}

}  // namespace
