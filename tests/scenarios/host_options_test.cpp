// What the host options and the host window get from the whole program (WinMain on the
// headless host): the window shows the program's class icon, and with music switched off
// the program runs without a MIDI device (the effects stay), as where there is none.
#include <gtest/gtest.h>

#include "headless.h"
#include "host/host.h"
#include "tests/scenarios/page_reader.h"
#include "tests/scenarios/scenario_support.h"
#include "win32.h"

namespace {

TEST(HostOptions, the_host_window_shows_the_programs_icon) {
    ScenarioDirectory directory;
    headless::reset();
    ASSERT_EQ(RunMellowtint(QuitSteps()), 0);
    const host::CursorImage& icon = headless::window_icon();
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    size_t opaque = 0;
    for (uint32_t pixel : icon.argb) opaque += (pixel >> 24) == 0xFF;
    EXPECT_GT(opaque, 300u) << "the palette shows";
    EXPECT_LT(opaque, 32u * 32u) << "the corners are transparent";
}

TEST(HostOptions, without_music_no_midi_message_is_sent_and_the_program_runs_as_usual) {
    ScenarioDirectory directory;
    // A fill makes a sound; by then the music would have begun (see music_scenario_test).
    const std::vector<PageRegion> regions = BlankRegions(ReadPageFile(directory.File("bones.col")), 500, 40000, 1);
    ASSERT_EQ(regions.size(), 1u);
    const PageRegion region = regions[0];
    std::vector<headless::Step> steps = {headless::pause(1000), [] { headless::key(VK_RETURN); },
                                         [region] { headless::click(70 + region.x, 70 + region.y); }};
    for (const headless::Step& step : QuitSteps()) steps.push_back(step);
    int code = RunMellowtint(steps, [] { host::set_options({.windowed = false, .music = false}); });
    host::set_options({});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(headless::recorded_midi().empty());
    EXPECT_FALSE(headless::recorded_sounds().empty()) << "the effects still play";
}

}  // namespace
