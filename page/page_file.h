// The six page files and the loading and saving of one page: a "CO" bitmap file read as
// 1-bit line art or an 8-bit coloured page, always written back as the 8-bit page of
// 304678 bytes. Pages that do not fit the 660 x 460 page, or could not be drawn, are refused.
#pragma once

#include "win32.h"

#define PAGE_COUNT 6
#define PAGE_FILE_BYTES (14 + 1064 + 660 * 460)  // 304678

typedef struct tagPAGEENTRY {
    LPCSTR fileName;  // relative to the working directory
    int titleRow;     // 10-pixel row of the "Titles" bitmap
} PAGEENTRY;

extern const PAGEENTRY PageTable[PAGE_COUNT];
extern int currentPage;  // 0 to 5

// 1 while the page has been cleared and not filled since; travels with the page file.
// It is the reserved word at offset 6 of pageFileHeader.
extern WORD& pageCleared;

bool LoadPage(LPCSTR fileName);  // false after its message box
// Writes the page through a link to its target, keeping the file's mode and owner; false
// when it could not be written (the old file then stays as it was), with no message.
bool SavePage(LPCSTR fileName);
// At start, before any page loads: each "name.col.tmp" left by a save cut short takes the
// page's place when it is a complete page newer than the page file, and is removed if not.
void RecoverPageLeftovers();
void ExpandMonoRow(const BYTE* source, BYTE* destination, int byteCount);
