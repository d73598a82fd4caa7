// The 43 owner-drawn buttons: the layout table, their creation (the intro OK button on
// the first paint, the other 42 when the intro is left), their faces and the colour
// picker. Group and shade buttons show their selected face while current or focused.
#include "ui/button_bar.h"

#include "audio/effects.h"
#include "page/palette.h"
#include "shell/app.h"
#include "ui/screen.h"

// The index in this table is the slot number of the SLOT_ constants, so rows must keep their
// order. From slot 7 on, ids and slots run in step: id 2000 is slot 7 and id 2008 is slot 15.
// RedrawButton relies on this to find a window from its id. Positions and sizes are pixels in the
// main window's client area.
ButtonSlot ButtonLayout[BUTTON_COUNT] = {
    {nullptr, IDC_INTRO_OK, 344, 420, 96, 46},
    {nullptr, IDC_QUIT, 12, 12, 96, 45},
    {nullptr, IDC_PRINT, 318, 12, 79, 45},
    {nullptr, IDC_CLEAR, 403, 12, 79, 45},
    {nullptr, IDC_INFO, 692, 12, 96, 45},
    {nullptr, IDC_UP, 267, 543, 53, 45},
    {nullptr, IDC_DOWN, 480, 543, 53, 45},
    // Colour groups in the top strip, four each side of Print and Clear.
    {nullptr, 2000, 114, 12, 45, 45},
    {nullptr, 2001, 165, 12, 45, 45},
    {nullptr, 2002, 216, 12, 45, 45},
    {nullptr, 2003, 267, 12, 45, 45},
    {nullptr, 2004, 488, 12, 45, 45},
    {nullptr, 2005, 539, 12, 45, 45},
    {nullptr, 2006, 590, 12, 45, 45},
    {nullptr, 2007, 641, 12, 45, 45},
    // Shades down the left strip, along the bottom, up the right strip.
    {nullptr, 2008, 12, 84, 45, 45},
    {nullptr, 2009, 12, 135, 45, 45},
    {nullptr, 2010, 12, 186, 45, 45},
    {nullptr, 2011, 12, 237, 45, 45},
    {nullptr, 2012, 12, 288, 45, 45},
    {nullptr, 2013, 12, 339, 45, 45},
    {nullptr, 2014, 12, 390, 45, 45},
    {nullptr, 2015, 12, 441, 45, 45},
    {nullptr, 2016, 12, 492, 45, 45},
    {nullptr, 2017, 12, 543, 45, 45},
    {nullptr, 2018, 62, 543, 45, 45},
    {nullptr, 2019, 114, 543, 45, 45},
    {nullptr, 2020, 165, 543, 45, 45},
    {nullptr, 2021, 216, 543, 45, 45},
    {nullptr, 2022, 539, 543, 45, 45},
    {nullptr, 2023, 590, 543, 45, 45},
    {nullptr, 2024, 641, 543, 45, 45},
    {nullptr, 2025, 692, 543, 45, 45},
    {nullptr, 2026, 743, 543, 45, 45},
    {nullptr, 2027, 743, 492, 45, 45},
    {nullptr, 2028, 743, 441, 45, 45},
    {nullptr, 2029, 743, 390, 45, 45},
    {nullptr, 2030, 743, 339, 45, 45},
    {nullptr, 2031, 743, 288, 45, 45},
    {nullptr, 2032, 743, 237, 45, 45},
    {nullptr, 2033, 743, 186, 45, 45},
    {nullptr, 2034, 743, 135, 45, 45},
    {nullptr, 2035, 743, 84, 45, 45},
};

static constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;  // 0x5000000B

// Both ends of the slot range are included. Each new window handle goes back into its table row,
// where DestroyIntroOkButton and RedrawButton find it; a failed creation leaves null there.
static void CreateButtons(int firstSlot, int lastSlot)
{
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        ButtonSlot& button = ButtonLayout[slot];
        // For a child window the menu parameter carries the control id, which comes back as CtlID
        // in the owner-draw request.
        button.hwnd = CreateWindowExA(0, "button", "", BUTTON_STYLE, button.x, button.y, button.width,
                                      button.height, hwndMain,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(button.id)), hInst, nullptr);
    }
}

LRESULT CreateIntroOkButton()
{
    CreateButtons(SLOT_INTRO_OK, SLOT_INTRO_OK);
    return 0;
}

// Nulling the slot afterwards makes a second call do nothing.
void DestroyIntroOkButton()
{
    HWND& button = ButtonLayout[SLOT_INTRO_OK].hwnd;
    if (button == nullptr)
        return;
    DestroyWindow(button);
    button = nullptr;
}

// Run this once per set of buttons: another run would overwrite the window and bitmap handles
// still in use. Loading the pictures after creating the windows works because creation only marks
// them for painting, and the draw requests come once messages are dispatched again.
LRESULT CreateCommandBar()
{
    CreateButtons(SLOT_QUIT, SLOT_DOWN);
    LoadCommandBitmaps();
    CreateButtons(SLOT_GROUP_FIRST, SLOT_SHADE_FIRST - 1);
    LoadGroupBitmaps();
    CreateButtons(SLOT_SHADE_FIRST, BUTTON_COUNT - 1);
    LoadShadeBitmaps();
    InvalidateRect(hwndMain, nullptr, FALSE);
    return 0;
}

// The control id selects both the picture and the face. Commands have a separate bitmap for each
// state, while groups and shades have one bitmap with two faces, chosen by the source row.
int OnDrawItem(const DRAWITEMSTRUCT* item)
{
    int id = static_cast<int>(item->CtlID);
    if (id == IDC_INTRO_OK)
        return DrawButtonFace(item, "OKButtonDown", "OKButtonUp");

    HBITMAP picture = nullptr;
    int sourceRow = 0;
    // The item rectangle starts at 0, so its bottom is the button's height: 45 for these buttons,
    // which is also the first row of the lower face in a 90-row picture.
    int selectedRow = item->rcItem.bottom;  // the lower face of a group or shade picture
    bool focused = (item->itemState & ODS_FOCUS) != 0;
    if (id >= IDC_QUIT && id <= IDC_DOWN) {
        bool pressed = (item->itemState & ODS_SELECTED) != 0;
        // Command ids start at 1001, so Clear, 1003, uses index 2 in both sets.
        picture = pressed ? commandDownBitmaps[id - IDC_QUIT] : commandUpBitmaps[id - IDC_QUIT];
    } else if (id >= IDC_GROUP_FIRST && id <= IDC_GROUP_LAST) {
        picture = groupBitmaps[id - IDC_GROUP_FIRST];
        sourceRow = (id == currentGroup || focused) ? selectedRow : 0;
    } else if (id >= IDC_SHADE_FIRST && id <= IDC_SHADE_LAST) {
        // Each group has 28 consecutive shade pictures and groupOffset is where they start. The
        // last shade adds 27, so the offset may be at most 196 to stay within the 224 entries.
        picture = shadeBitmaps[groupOffset + (id - IDC_SHADE_FIRST)];
        sourceRow = (id == currentShade || focused) ? selectedRow : 0;
    }
    CopyFromBitmap(item->hDC, picture, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom,
                   0, sourceRow);
    return 1;
}

// Makes a group or shade button redraw itself: pushed state on, then off.
static void RedrawButton(int id)
{
    // Shade ids work here too, because their slots follow the groups: id 2010 gives 7 + 10 = slot
    // 17.
    HWND button = ButtonLayout[SLOT_GROUP_FIRST + (id - IDC_GROUP_FIRST)].hwnd;
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
}

// Expects an id from 2000 to 2035; whatever is above the last group id is treated as a shade.
LRESULT OnColourCommand(int id)
{
    PlayEffect(SOUND_COLOUR_CLICK);
    if (id <= IDC_GROUP_LAST) {
        // The old id must be read before SelectGroup changes the selection, or the button losing
        // its selected face could not be found.
        int previousGroup = currentGroup;
        SelectGroup(id);
        RedrawButton(previousGroup);
        // Shade buttons take their pictures through groupOffset, so a change of group affects all
        // 28.
        for (int shade = IDC_SHADE_FIRST; shade <= IDC_SHADE_LAST; ++shade)
            RedrawButton(shade);
    } else {
        int previousShade = currentShade;
        SelectShade(id);
        RedrawButton(previousShade);
    }
    return 0;
}
