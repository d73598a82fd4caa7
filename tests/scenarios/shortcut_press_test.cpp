// A shortcut key shows its button pressed on the display, not only in the screen's
// memory: the display (the headless one refreshes at 60 Hz) is shown the pressed face
// while the key handler waits, and that face stays there for the handler's 125 ms wait
// before the released face comes.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

namespace {

struct Shortcut {
    const char* name;
    bool onIntro;        // the key acts on the intro screen, the others on the colouring screen
    unsigned character;  // typed as WM_CHAR, or 0
    int key;             // pressed as WM_KEYDOWN when no character
    int slot;
    const char* up;
    const char* down;
};

class ShortcutPress : public ::testing::TestWithParam<Shortcut> {};

// True when the frame, recorded over the slot's button, shows the picture.
bool FrameShows(const std::vector<uint32_t>& frame, const ButtonSlot& slot, const resource_files::Bitmap& picture)
{
    if (picture.width < slot.width || picture.height < slot.height)
        return false;
    for (int y = 0; y < slot.height; ++y)
        for (int x = 0; x < slot.width; ++x)
            if (frame[size_t(y) * slot.width + size_t(x)] != PackRgb(picture.At(x, y)))
                return false;
    return true;
}

// One tick of GetTickCount: the wait counts from the tick in progress when it starts,
// so 125 ms of ticks can be as little as 109.4 ms of time. The slack is the time between
// reading the clock and presenting.
constexpr double TICK_MS = 15.625;
constexpr double SLACK_MS = 1.0;
// The display's refresh at 60 Hz, less the slack of the frames' time stamps.
constexpr uint64_t MIN_FRAME_GAP_US = 1000000 / 60 - 500;

TEST_P(ShortcutPress, shows_the_pressed_face_on_the_display_for_the_whole_wait)
{
    const Shortcut& shortcut = GetParam();
    const ButtonSlot& slot = ButtonLayout[shortcut.slot];
    ScenarioDirectory directory;
    auto press = [&] {
        headless::record_frames(true, {slot.x, slot.y, slot.width, slot.height});
        if (shortcut.character)
            headless::type_char(shortcut.character);
        else
            headless::key(shortcut.key, 0);
    };
    std::vector<headless::Step> steps;
    if (!shortcut.onIntro)
        steps.push_back([] { headless::key(VK_RETURN); });
    steps.push_back(headless::pause(50));  // the last frame is older than one refresh
    steps.push_back(press);
    steps.push_back(headless::pause(400));
    steps.push_back([] { headless::key(VK_ESCAPE); });  // closes what the command opened, if anything
    RunMellowtint(steps);

    const std::vector<headless::PresentedFrame>& frames = headless::recorded_frames();
    resource_files::Bitmap up = ResourcePicture(shortcut.up), down = ResourcePicture(shortcut.down);
    size_t pressed = 0;
    while (pressed < frames.size() && !FrameShows(frames[pressed].pixels, slot, down))
        ++pressed;
    ASSERT_LT(pressed, frames.size()) << "no presented frame shows " << shortcut.down;
    size_t released = pressed + 1;
    while (released < frames.size() && !FrameShows(frames[released].pixels, slot, up))
        ++released;
    ASSERT_LT(released, frames.size()) << "no presented frame shows " << shortcut.up << " after the press";
    double heldMs = double(frames[released].time_us - frames[pressed].time_us) / 1000.0;
    EXPECT_GE(heldMs, 125.0 - TICK_MS - SLACK_MS);
    for (size_t k = 1; k < frames.size(); ++k)
        EXPECT_GE(frames[k].time_us - frames[k - 1].time_us, MIN_FRAME_GAP_US) << "frames " << k - 1 << ", " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutPress,
    ::testing::Values(Shortcut{"Enter", true, 0, VK_RETURN, SLOT_INTRO_OK, "OKButtonUp", "OKButtonDown"},
                      Shortcut{"Space", true, 0, VK_SPACE, SLOT_INTRO_OK, "OKButtonUp", "OKButtonDown"},
                      Shortcut{"q", false, 'q', 0, SLOT_QUIT, "QuitBtn", "QuitBtnDn"},
                      Shortcut{"p", false, 'p', 0, SLOT_PRINT, "PrintBtn", "PrintBtnDn"},
                      Shortcut{"c", false, 'c', 0, SLOT_CLEAR, "ClearBtn", "ClearBtnDn"},
                      Shortcut{"i", false, 'i', 0, SLOT_INFO, "InfoBtn", "InfoBtnDn"},
                      Shortcut{"Up", false, 0, VK_UP, SLOT_UP, "UpBtn", "UpBtnDn"},
                      Shortcut{"PageUp", false, 0, VK_PRIOR, SLOT_UP, "UpBtn", "UpBtnDn"},
                      Shortcut{"Down", false, 0, VK_DOWN, SLOT_DOWN, "DownBtn", "DownBtnDn"},
                      Shortcut{"PageDown", false, 0, VK_NEXT, SLOT_DOWN, "DownBtn", "DownBtnDn"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
