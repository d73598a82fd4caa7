// The four dialogs' header records and item tables, the builder that turns them into
// DLGTEMPLATE bytes in a 4096-byte zero-filled block, RunDialog and CentreDialog.
// Table values are in units of two screen pixels; the builder converts them to dialog
// units with the system's dialog base units (truncating).
#pragma once

#include "win32.h"

// Dialog indices: each selects a header record and an item table.
#define DLG_INFO 0
#define DLG_PRINT_OPTIONS 1
#define DLG_ABOUT 2
#define DLG_ENDING 3
#define DLG_COUNT 4

// Control ids of the dialogs (1 is IDOK, 2 IDCANCEL).
#define IDC_ABOUT 110
#define IDC_PRINT_OPTIONS 111
#define IDC_LAYOUT0 112
#define IDC_LAYOUT1 113
#define IDC_LAYOUT2 114
#define IDC_ABOUT_ICON 2500
#define IDC_ABOUT_TITLE 2501
#define IDC_ABOUT_VERSION 2502
#define IDC_ABOUT_COPYRIGHT 2503
#define IDC_ABOUT_MAKER 2504
#define IDC_ABOUT_ADDRESS 2505
#define IDC_ABOUT_ARTWORK 2506
#define IDC_ABOUT_WEB 2509

// The size of every template block.
#define DIALOG_TEMPLATE_BYTES 4096

struct DialogHeader {
    DWORD style;
    short x;
    short y;
    short cx;  // table units
    short cy;  // table units
    const char16_t* menu;
    const char16_t* windowClass;
    const char16_t* title;
    WORD pointSize;            // written only with DS_SETFONT
    const char16_t* faceName;  // written only with DS_SETFONT
};

// One control; a table ends with a record whose windowClass is null.
struct DialogItem {
    int x;   // table units
    int y;
    int cx;
    int cy;
    int id;
    DWORD style;  // the builder adds WS_CHILD
    const char16_t* windowClass;
    const char16_t* text;
};

extern const DialogHeader dialogHeaders[DLG_COUNT];
extern const DialogItem* dialogItemTables[DLG_COUNT];

// Sets dialogItemTables; called once at start-up before any dialog is shown.
void InitDialogTables();

// Allocates and fills the template of a dialog index with the system's dialog base
// units; null when the block cannot be allocated. The caller frees it with GlobalFree.
HGLOBAL BuildDialogTemplate(int index);
// The same with given base units (low word x, high word y, as GetDialogBaseUnits).
HGLOBAL BuildDialogTemplateWithUnits(int index, LONG baseUnits);

// The two writers of the builder; values are already in dialog units. Each returns the
// position just after what it wrote.
LPBYTE WriteDialogHeader(LPBYTE position, const DialogHeader* header, short cx, short cy);
LPBYTE WriteDialogItem(LPBYTE position, const DialogItem* item, short x, short y, short cx, short cy);
// Rounds a position up to the next multiple of 4.
LPBYTE AlignToDword(LPBYTE position);

// Builds the template, runs it modally over the owner and frees it. Returns the
// dialog's result, or 0 after an "Insufficient memory." box when it could not be built.
int RunDialog(HWND owner, int index, DLGPROC procedure, LPARAM value);

// Moves the dialog to the centre of the 800 x 600 screen (plus a vertical offset) and,
// for an index of 0 or more, gives each item of that table the 10-point bold font.
void CentreDialog(HWND dialog, int index, int offset);
