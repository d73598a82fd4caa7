// The faces of the button bar on the colouring screen: the current group and shade show
// their selected face, a focused one does too, the shades follow the group, and a command
// button shows its pressed picture only while it is held down.
#include <gtest/gtest.h>

#include <string>

#include "page/palette.h"
#include "tests/scenarios/scenario_support.h"
#include "ui/button_bar.h"
#include "win32.h"

namespace {

const ButtonSlot& SlotOf(int id)
{
    for (const ButtonSlot& slot : ButtonLayout)
        if (slot.id == id)
            return slot;
    return ButtonLayout[0];
}

// The button shows the upper (released) or lower (selected) 45 x 45 face of its picture.
bool ShowsFace(int id, int picture, bool selected)
{
    const ButtonSlot& slot = SlotOf(id);
    return CountMismatches(ResourcePicture(std::to_string(picture)), 0, selected ? 45 : 0, slot.x, slot.y, 45, 45,
                           true) == 0;
}

bool ShowsPicture(int id, const char* picture)
{
    const ButtonSlot& slot = SlotOf(id);
    return CountMismatches(ResourcePicture(picture), 0, 0, slot.x, slot.y, slot.width, slot.height, true) == 0;
}

// How many group and shade buttons do not show the faces of this selection.
int WrongPickerFaces(int group, int shade)
{
    int wrong = 0;
    for (int id = IDC_GROUP_FIRST; id <= IDC_GROUP_LAST; ++id)
        wrong += !ShowsFace(id, 91 + (id - IDC_GROUP_FIRST), id == group);
    for (int id = IDC_SHADE_FIRST; id <= IDC_SHADE_LAST; ++id)
        wrong += !ShowsFace(id, 101 + 28 * (group - IDC_GROUP_FIRST) + (id - IDC_SHADE_FIRST), id == shade);
    return wrong;
}

void Click(int id)
{
    const ButtonSlot& slot = SlotOf(id);
    headless::click(slot.x + slot.width / 2, slot.y + slot.height / 2);
}

TEST(ButtonFaces, show_the_current_group_and_shade_and_the_group_s_shades)
{
    ScenarioDirectory directory;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [] {
            EXPECT_EQ(WrongPickerFaces(2001, 2008), 0);
            Click(2006);
        },
        [] { Click(2030); },
        [] { headless::move_mouse(400, 300); },  // the main window takes the focus back
        [] {
            EXPECT_EQ(currentColour, 28 * 6 + (2030 - 2008) + 1);
            EXPECT_EQ(WrongPickerFaces(2006, 2030), 0);
        },
    });
}

TEST(ButtonFaces, a_focused_shade_shows_its_selected_face_until_the_focus_goes_back)
{
    ScenarioDirectory directory;
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [] { SetFocus(SlotOf(2020).hwnd); },
        [] {
            EXPECT_TRUE(ShowsFace(2020, 101 + 28 + 12, true));
            EXPECT_EQ(currentShade, 2008);
            headless::move_mouse(400, 300);
        },
        [] { EXPECT_EQ(WrongPickerFaces(2001, 2008), 0); },
    });
}

TEST(ButtonFaces, a_command_button_shows_its_pressed_picture_only_while_held)
{
    ScenarioDirectory directory;
    const ButtonSlot& clear = SlotOf(IDC_CLEAR);
    RunMellowtint({
        [] { headless::key(VK_RETURN); },
        [&] {
            EXPECT_TRUE(ShowsPicture(IDC_CLEAR, "ClearBtn"));
            headless::press_button(clear.x + 10, clear.y + 10);
        },
        [] {
            EXPECT_TRUE(ShowsPicture(IDC_CLEAR, "ClearBtnDn"));
            headless::release_button(400, 300);  // released away from the button: no click
        },
        [] {
            EXPECT_TRUE(ShowsPicture(IDC_CLEAR, "ClearBtn"));
            EXPECT_TRUE(ShowsPicture(IDC_QUIT, "QuitBtn"));
        },
    });
}

}  // namespace
