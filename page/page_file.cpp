// Page files: LoadPage reads a "CO" page (1-bit line art or an 8-bit coloured page) into
// the page record and lpDib, all or nothing; SavePage writes the 8-bit page beside the
// old file and then replaces it, so a failed write never costs the child's work, and
// writes it in place only where the folder takes no new file. A save cut short leaves
// "name.col.tmp", which the next start puts in the page's place or removes.
#include "page/page_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "page/page_buffers.h"
#include "page/palette.h"
#include "shell/app.h"
#include "shell/diagnostics.h"
#include "shell/main_window.h"

const PAGEENTRY PageTable[PAGE_COUNT] = {
    {"bones.col", 10}, {"duck.col", 21}, {"parrots.col", 34},
    {"pig.col", 35},   {"spider.col", 41}, {"buy_me.col", 0},
};

int currentPage = 0;

WORD& pageCleared = pageFileHeader.bfReserved1;

namespace {

constexpr WORD PAGE_SIGNATURE = 'C' | ('O' << 8);
constexpr DWORD PAGE_DATA_OFFSET = 14 + 1064;                 // 1078
constexpr int MONO_ROW_BYTES = (PAGE_WIDTH + 31) / 32 * 4;    // 84: rows padded to 32 bits

void ShowMissing(LPCSTR fileName)
{
    char text[512 + MAX_PATH];
    snprintf(text, sizeof text, LoadText(8, 0), fileName);
    MessageBoxA(hwndMain, text, LoadText(5, 1), MB_OK | MB_ICONEXCLAMATION);
}

void ShowNotAPage()
{
    MessageBoxA(hwndMain, LoadText(7, 0), LoadText(5, 1), MB_OK);
}

// A page this program can hold and draw: a 40-byte info header, 660 x 460 rows
// bottom-up in one plane, uncompressed, at most 256 colours used, for 8-bit data
// exactly the page's bytes, and a file long enough for all of its pixels.
bool FitsThePage(const BITMAPFILEHEADER& header, const BITMAPINFOHEADER& info, LONG fileSize)
{
    if (info.biSize != 40 || info.biWidth != PAGE_WIDTH || info.biHeight != PAGE_HEIGHT)
        return false;
    if (info.biPlanes != 1 || info.biCompression != BI_RGB || info.biClrUsed > 256)
        return false;
    bool mono = info.biBitCount == 1;
    if (!mono && info.biSizeImage != PAGE_BYTES)
        return false;
    uint64_t pixelBytes = mono ? MONO_ROW_BYTES * PAGE_HEIGHT : PAGE_BYTES;
    return fileSize >= 0 && uint64_t(header.bfOffBits) + pixelBytes <= uint64_t(fileSize);
}

bool ReadMonoPixels(HFILE file, BYTE* pixels)
{
    BYTE fileRow[MONO_ROW_BYTES];
    BYTE expanded[MONO_ROW_BYTES * 8];
    for (int row = 0; row < PAGE_HEIGHT; ++row) {
        if (_lread(file, fileRow, MONO_ROW_BYTES) != MONO_ROW_BYTES)
            return false;
        ExpandMonoRow(fileRow, expanded, MONO_ROW_BYTES);
        memcpy(pixels + row * PAGE_WIDTH, expanded, PAGE_WIDTH);
    }
    return true;
}

// The 1-bit page becomes the 8-bit page that SavePage writes, with the program's palette.
void ConvertRecordToEightBit()
{
    CopyPaletteToPageInfo();
    BITMAPINFOHEADER& info = pageInfo.bmiHeader;
    info.biClrUsed = 0;
    info.biBitCount = 8;
    info.biSizeImage = info.biWidth * info.biHeight;
    pageFileHeader.bfOffBits = info.biSize + 1038;
    pageFileHeader.bfSize = info.biSizeImage + pageFileHeader.bfOffBits;
}

// Reads a page into header, info and pixels (PAGE_BYTES); false when the file is not a
// page this program can hold. The record is as read: the caller makes it 8-bit.
bool ReadPage(HFILE file, BITMAPFILEHEADER& header, PAGEINFO& info, BYTE* pixels)
{
    if (_lread(file, &header, sizeof header) != sizeof header || header.bfType != PAGE_SIGNATURE)
        return false;
    if (_lread(file, &info, sizeof info) != sizeof info)
        return false;
    if (!FitsThePage(header, info.bmiHeader, _llseek(file, 0, FILE_END)))
        return false;
    if (_llseek(file, LONG(header.bfOffBits), FILE_BEGIN) != LONG(header.bfOffBits))
        return false;
    bool mono = info.bmiHeader.biBitCount == 1;
    return mono ? ReadMonoPixels(file, pixels) : _hread(file, pixels, PAGE_BYTES) == PAGE_BYTES;
}

bool WriteAll(HANDLE file, const void* bytes, DWORD count)
{
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

// Writes the 8-bit page from the file pointer on, ends the file there and flushes it.
bool WritePage(HANDLE file)
{
    return WriteAll(file, &pageFileHeader, sizeof pageFileHeader) && WriteAll(file, &pageInfo, sizeof pageInfo) &&
           WriteAll(file, lpDib, PAGE_BYTES) && SetEndOfFile(file) && FlushFileBuffers(file);
}

// The file a page's name stands for: through a symbolic link its target, so that saving
// keeps the link. A name that opens nothing stands for itself. False when it is too long.
bool ResolvePageName(LPCSTR fileName, char* target, DWORD size, bool* exists)
{
    HANDLE file = CreateFileA(fileName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    *exists = file != INVALID_HANDLE_VALUE;
    DWORD length = *exists ? GetFinalPathNameByHandleA(file, target, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) : 0;
    if (*exists)
        CloseHandle(file);
    if (length > 0 && length < size)
        return true;
    return snprintf(target, size, "%s", fileName) < int(size);
}

bool LeftoverName(LPCSTR target, char* leftover, size_t size)
{
    return snprintf(leftover, size, "%s.tmp", target) < int(size);
}

// Puts a complete new page file in the place of the page, durably; a page that exists
// keeps its mode and owner.
bool ReplacePage(LPCSTR newFile, LPCSTR target, bool targetExists)
{
    if (targetExists)
        return ReplaceFileA(target, newFile, nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
    return MoveFileExA(newFile, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

enum SaveResult { SAVED, NOT_SAVED, NO_ROOM_BESIDE };

// The atomic save: the page is written to "target.tmp" and then takes the page's place, so
// that at every moment the page file holds either the old page or the new one. When the
// folder takes no new file or the page may not be replaced, nothing is written.
SaveResult SaveBeside(LPCSTR target, bool targetExists)
{
    char tempName[MAX_PATH + 8];
    if (!LeftoverName(target, tempName, sizeof tempName))
        return NO_ROOM_BESIDE;
    HANDLE file = CreateFileA(tempName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        LogMessage("SavePage: cannot create %s (error %u)", tempName, unsigned(GetLastError()));
        return NO_ROOM_BESIDE;
    }
    bool written = WritePage(file);
    DWORD error = GetLastError();
    written = CloseHandle(file) && written;
    if (!written) {
        LogMessage("SavePage: cannot write %s (error %u)", tempName, unsigned(error));
        DeleteFileA(tempName);
        return NOT_SAVED;
    }
    if (!ReplacePage(tempName, target, targetExists)) {
        LogMessage("SavePage: cannot replace %s (error %u)", target, unsigned(GetLastError()));
        DeleteFileA(tempName);
        return NO_ROOM_BESIDE;
    }
    return SAVED;
}

// The page file written over where it is, for a folder that takes no new file.
bool SaveInPlace(LPCSTR target)
{
    HANDLE file = CreateFileA(target, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        LogMessage("SavePage: cannot open %s for writing (error %u)", target, unsigned(GetLastError()));
        return false;
    }
    bool written = WritePage(file);
    if (!written)
        LogMessage("SavePage: cannot write %s (error %u)", target, unsigned(GetLastError()));
    return CloseHandle(file) && written;
}

// A leftover is newer than the page when the page is missing or was written earlier.
bool IsNewerThan(LPCSTR leftover, LPCSTR target)
{
    WIN32_FILE_ATTRIBUTE_DATA newer, older;
    if (!GetFileAttributesExA(leftover, GetFileExInfoStandard, &newer))
        return false;
    if (!GetFileAttributesExA(target, GetFileExInfoStandard, &older))
        return true;
    return CompareFileTime(&newer.ftLastWriteTime, &older.ftLastWriteTime) > 0;
}

// A file that LoadPage would take as a page, read without touching the page record.
bool IsCompletePage(LPCSTR fileName)
{
    HFILE file = _lopen(fileName, OF_READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR)
        return false;
    BYTE* pixels = static_cast<BYTE*>(GmemAlloc(PAGE_BYTES));
    BITMAPFILEHEADER header;
    PAGEINFO info;
    bool complete = pixels != nullptr && ReadPage(file, header, info, pixels);
    GmemFree(pixels);
    _lclose(file);
    return complete;
}

}  // namespace

bool LoadPage(LPCSTR fileName)
{
    HFILE file = _lopen(fileName, OF_READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR) {
        ShowMissing(fileName);
        return false;
    }
    BITMAPFILEHEADER header;
    PAGEINFO info;
    bool loaded = ReadPage(file, header, info, lpDib);
    _lclose(file);
    if (!loaded) {
        ShowNotAPage();
        return false;
    }
    pageFileHeader = header;
    pageInfo = info;
    if (info.bmiHeader.biBitCount == 1) {
        ConvertRecordToEightBit();
    } else {
        // Held as SavePage will write it: 8 bits per pixel, the pixels at offset 1078.
        pageInfo.bmiHeader.biBitCount = 8;
        pageFileHeader.bfOffBits = PAGE_DATA_OFFSET;
        pageFileHeader.bfSize = PAGE_FILE_BYTES;
    }
    return true;
}

bool SavePage(LPCSTR fileName)
{
    char target[MAX_PATH];
    bool exists;
    if (!ResolvePageName(fileName, target, sizeof target, &exists))
        return false;
    SaveResult result = SaveBeside(target, exists);
    if (result == NO_ROOM_BESIDE)
        return SaveInPlace(target);
    return result == SAVED;
}

void RecoverPageLeftovers()
{
    for (const PAGEENTRY& entry : PageTable) {
        char target[MAX_PATH], leftover[MAX_PATH + 8];
        bool exists;
        WIN32_FILE_ATTRIBUTE_DATA found;
        if (!ResolvePageName(entry.fileName, target, sizeof target, &exists) ||
            !LeftoverName(target, leftover, sizeof leftover) ||
            !GetFileAttributesExA(leftover, GetFileExInfoStandard, &found) ||
            (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (!IsCompletePage(leftover) || !IsNewerThan(leftover, target)) {
            LogMessage("RecoverPageLeftovers: removing %s", leftover);
            DeleteFileA(leftover);
        } else if (ReplacePage(leftover, target, exists)) {
            LogMessage("RecoverPageLeftovers: %s holds newer work and replaces %s", leftover, target);
        } else {
            // Newer work that cannot take the page's place stays where it is.
            LogMessage("RecoverPageLeftovers: cannot replace %s (error %u)", target, unsigned(GetLastError()));
        }
    }
}

void ExpandMonoRow(const BYTE* source, BYTE* destination, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        for (int bit = 7; bit >= 0; --bit)
            *destination++ = (source[i] >> bit) & 1 ? BLANK_INDEX : LINE_INDEX;
}
