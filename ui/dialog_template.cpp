// The dialogs' header records and item tables, the template builder (DLGTEMPLATE and
// DLGITEMTEMPLATE with UTF-16 texts, items on 4-byte boundaries, classes as names, no
// creation data), RunDialog and CentreDialog. The writers do not check the block's bound:
// every table fits in DIALOG_TEMPLATE_BYTES with room to spare.
#include "ui/dialog_template.h"

#include "shell/app.h"
#include "shell/main_window.h"
#include "ui/fonts.h"

// Owner-drawn push button, plain radio button, icon and centred text, all visible.
#define ITEM_OWNERDRAW (WS_VISIBLE | BS_OWNERDRAW)
// This is not the automatic radio style: the system does not move the check mark on a click, so
// the dialog procedure has to do it.
#define ITEM_RADIO (WS_VISIBLE | BS_RADIOBUTTON)
// With SS_ICON the item's text is the name of an icon resource, not words to display.
#define ITEM_ICON (WS_VISIBLE | SS_ICON)
#define ITEM_CENTRED (WS_VISIBLE | SS_CENTER)
// The null window class is what the loops over a table stop at, so each table needs this row last.
#define TABLE_END {0, 0, 0, 0, 0, 0, nullptr, nullptr}

// Rows are in the order of the DLG_ indices. No style here has DS_SETFONT, so the point size and
// face name are not read. At two pixels a unit, 180 is 360 pixels, and 400 x 300 fills the 800 x
// 600 screen.
const DialogHeader dialogHeaders[DLG_COUNT] = {
    {WS_POPUP, 0, 0, 180, 180, u"", u"", u"", 0, nullptr},
    {WS_POPUP, 0, 0, 180, 180, u"", u"", u"", 0, nullptr},
    {WS_POPUP, 0, 0, 180, 180, u"", u"", u"", 0, nullptr},
    {WS_POPUP, 0, 0, 400, 300, u"", u"", u"", 0, nullptr},
};

// The entries are null until InitDialogTables runs; building a template before that would
// dereference null.
const DialogItem* dialogItemTables[DLG_COUNT];

// Rows are in creation order, which is also the keyboard order, not the order on the panel. The
// texts of owner-drawn buttons are not painted by the system, but the letter after & still serves
// as the Alt key.
static const DialogItem infoItems[] = {
    {39, 124, 104, 23, IDOK, ITEM_OWNERDRAW, u"BUTTON", u"&Done"},
    {39, 35, 104, 23, IDC_ABOUT, ITEM_OWNERDRAW, u"BUTTON", u"&About"},
    {39, 68, 104, 23, IDC_PRINT_OPTIONS, ITEM_OWNERDRAW, u"BUTTON", u"&Printing Options"},
    TABLE_END,
};

static const DialogItem printOptionsItems[] = {
    {39, 53, 105, 12, IDC_LAYOUT0, ITEM_RADIO, u"BUTTON", u""},
    {39, 70, 105, 12, IDC_LAYOUT1, ITEM_RADIO, u"BUTTON", u""},
    {39, 87, 105, 12, IDC_LAYOUT2, ITEM_RADIO, u"BUTTON", u""},
    {64, 150, 48, 23, IDOK, ITEM_OWNERDRAW, u"BUTTON", u"&OK"},
    TABLE_END,
};

static const DialogItem aboutItems[] = {
    {82, 22, 16, 16, IDC_ABOUT_ICON, ITEM_ICON, u"STATIC", u"MellowtintIcon"},
    {0, 48, 180, 9, IDC_ABOUT_TITLE, ITEM_CENTRED, u"STATIC", u"Mellowtint"},
    {0, 58, 180, 9, IDC_ABOUT_VERSION, ITEM_CENTRED, u"STATIC", u"Version 1.0"},
    {0, 80, 180, 9, IDC_ABOUT_COPYRIGHT, ITEM_CENTRED, u"STATIC", u"A colouring book for young children."},
    {0, 102, 180, 9, IDC_ABOUT_MAKER, ITEM_CENTRED, u"STATIC", u"Made by the Mellowtint team"},
    {0, 111, 180, 9, IDC_ABOUT_ADDRESS, ITEM_CENTRED, u"STATIC", u"\u00A9 2026. All rights reserved."},
    {0, 89, 180, 9, IDC_ABOUT_ARTWORK, ITEM_CENTRED, u"STATIC", u"All its pictures, sounds and music are its own."},
    {0, 125, 180, 9, IDC_ABOUT_WEB, ITEM_CENTRED, u"STATIC", u"Have fun colouring!"},
    {64, 150, 48, 23, IDOK, ITEM_OWNERDRAW, u"BUTTON", u"&OK"},
    TABLE_END,
};

static const DialogItem endingItems[] = {
    {177, 272, 48, 23, IDOK, ITEM_OWNERDRAW, u"BUTTON", u"&OK"},
    TABLE_END,
};

void InitDialogTables()
{
    dialogItemTables[DLG_INFO] = infoItems;
    dialogItemTables[DLG_PRINT_OPTIONS] = printOptionsItems;
    dialogItemTables[DLG_ABOUT] = aboutItems;
    dialogItemTables[DLG_ENDING] = endingItems;
}

// Template blocks start on a 4-byte boundary, so the address itself is aligned.
LPBYTE AlignToDword(LPBYTE position)
{
    // Adding 3 and clearing the two low bits rounds up: an address ending in 2 moves to 4, and one
    // ending in 4 stays.
    return reinterpret_cast<LPBYTE>((reinterpret_cast<UINT_PTR>(position) + 3) & ~static_cast<UINT_PTR>(3));
}

static LPBYTE WriteWord(LPBYTE position, WORD value)
{
    *reinterpret_cast<WORD*>(position) = value;
    return position + sizeof(WORD);
}

// A null-terminated UTF-16 text; a null text is written as the empty text.
static LPBYTE WriteText(LPBYTE position, const char16_t* text)
{
    for (; text != nullptr && *text != 0; text++)
        position = WriteWord(position, static_cast<WORD>(*text));
    // An empty text is just this zero word, which in a template's menu and class fields means no
    // menu and the standard dialog class.
    return WriteWord(position, 0);
}

// The size arrives already converted, but x and y are copied from the record as they are; they are
// 0 in all four records.
LPBYTE WriteDialogHeader(LPBYTE position, const DialogHeader* header, short cx, short cy)
{
    // Extended style and item count stay as the zero fill left them.
    DLGTEMPLATE* dialog = reinterpret_cast<DLGTEMPLATE*>(position);
    dialog->style = header->style;
    dialog->x = header->x;
    dialog->y = header->y;
    dialog->cx = cx;
    dialog->cy = cy;
    position += sizeof(DLGTEMPLATE);
    position = WriteText(position, header->menu);
    position = WriteText(position, header->windowClass);
    position = WriteText(position, header->title);
    // The system expects a size and face name only when this style bit is set; written without it,
    // they would be read as the start of the first item.
    if (header->style & DS_SETFONT) {
        position = WriteWord(position, header->pointSize);
        position = WriteText(position, header->faceName);
    }
    return position;
}

LPBYTE WriteDialogItem(LPBYTE position, const DialogItem* item, short x, short y, short cx, short cy)
{
    // Each item record must start on a 4-byte boundary. Example: the header's 18 bytes and three
    // empty texts end at 24, and the Done button's 18 + 14 + 12 + 2 bytes end at 70, so the next
    // item starts at 72.
    position = AlignToDword(position);
    DLGITEMTEMPLATE* control = reinterpret_cast<DLGITEMTEMPLATE*>(position);
    control->style = item->style | WS_CHILD;
    control->x = x;
    control->y = y;
    control->cx = cx;
    control->cy = cy;
    control->id = static_cast<WORD>(item->id);
    position += sizeof(DLGITEMTEMPLATE);
    position = WriteText(position, item->windowClass);
    position = WriteText(position, item->text);
    return WriteWord(position, 0);  // no creation data
}

HGLOBAL BuildDialogTemplate(int index)
{
    return BuildDialogTemplateWithUnits(index, GetDialogBaseUnits());
}

// A dialog unit is a quarter of the base width and an eighth of the base height. A table unit is
// two pixels, which gives the factors 8 and 16. With base units 10 x 20, a size of 180 becomes 144
// both ways, which is 360 pixels again. Neither base may be 0.
HGLOBAL BuildDialogTemplateWithUnits(int index, LONG baseUnits)
{
    const int baseX = LOWORD(baseUnits);
    const int baseY = HIWORD(baseUnits);
    auto toX = [baseX](int value) { return static_cast<short>(value * 8 / baseX); };
    auto toY = [baseY](int value) { return static_cast<short>(value * 16 / baseY); };

    // GPTR gives zero-filled memory, which the writers depend on for the fields they skip, the
    // alignment gaps and the item count.
    HGLOBAL block = GlobalAlloc(GPTR, DIALOG_TEMPLATE_BYTES);
    if (block == NULL)
        return NULL;
    LPBYTE start = static_cast<LPBYTE>(GlobalLock(block));
    const DialogHeader* header = &dialogHeaders[index];
    LPBYTE position = WriteDialogHeader(start, header, toX(header->cx), toY(header->cy));
    DLGTEMPLATE* dialog = reinterpret_cast<DLGTEMPLATE*>(start);
    for (const DialogItem* item = dialogItemTables[index]; item->windowClass != nullptr; item++) {
        position = WriteDialogItem(position, item, toX(item->x), toY(item->y), toX(item->cx), toY(item->cy));
        // The system reads exactly this many items, so the count must match the records written.
        dialog->cdit++;
    }
    GlobalUnlock(block);
    return block;
}

int RunDialog(HWND owner, int index, DLGPROC procedure, LPARAM value)
{
    HGLOBAL block = BuildDialogTemplate(index);
    if (block == NULL) {
        MessageBoxA(owner, "Insufficient memory.", LoadText(5, 1), MB_OK);
        return 0;
    }
    const DLGTEMPLATE* dialogTemplate = static_cast<const DLGTEMPLATE*>(GlobalLock(block));
    // This call returns only after the dialog has ended, so the template can be freed right after
    // it. It gives -1 when the system cannot create the dialog, and that value reaches the caller.
    INT_PTR result = DialogBoxIndirectParamA(hInst, dialogTemplate, owner, procedure, value);
    GlobalUnlock(block);
    GlobalFree(block);
    return static_cast<int>(result);
}

void CentreDialog(HWND dialog, int index, int offset)
{
    RECT rect;
    GetWindowRect(dialog, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // A dialog 360 pixels square lands at 220, 120 before the offset. No repaint is asked for,
    // since the dialog procedures call this from WM_INITDIALOG, before the dialog is shown.
    MoveWindow(dialog, (800 - width) / 2, (600 - height) / 2 + offset, width, height, FALSE);
    // A negative index leaves the fonts to the caller, as AboutProc does with its mix of faces.
    if (index < 0)
        return;
    // This handle may be null if the font could not be made; WM_SETFONT then selects the system
    // font.
    HFONT font = arialBoldFonts.Get(1);
    for (const DialogItem* item = dialogItemTables[index]; item->windowClass != nullptr; item++)
        SendDlgItemMessageA(dialog, item->id, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}
