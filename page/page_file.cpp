// Page files: LoadPage reads a "CO" page (1-bit line art or an 8-bit coloured page) into
// the page record and lpDib, all or nothing; SavePage writes the 8-bit page beside the
// old file and then replaces it, so a failed write never costs the child's work.
#include "page/page_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "page/page_buffers.h"
#include "page/palette.h"
#include "shell/app.h"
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

bool ReadMonoPixels(HFILE file)
{
    BYTE fileRow[MONO_ROW_BYTES];
    BYTE expanded[MONO_ROW_BYTES * 8];
    for (int row = 0; row < PAGE_HEIGHT; ++row) {
        if (_lread(file, fileRow, MONO_ROW_BYTES) != MONO_ROW_BYTES)
            return false;
        ExpandMonoRow(fileRow, expanded, MONO_ROW_BYTES);
        memcpy(lpDib + row * PAGE_WIDTH, expanded, PAGE_WIDTH);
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

bool ReadPage(HFILE file)
{
    BITMAPFILEHEADER header;
    PAGEINFO info;
    if (_lread(file, &header, sizeof header) != sizeof header || header.bfType != PAGE_SIGNATURE)
        return false;
    if (_lread(file, &info, sizeof info) != sizeof info)
        return false;
    if (!FitsThePage(header, info.bmiHeader, _llseek(file, 0, FILE_END)))
        return false;
    if (_llseek(file, LONG(header.bfOffBits), FILE_BEGIN) != LONG(header.bfOffBits))
        return false;
    bool mono = info.bmiHeader.biBitCount == 1;
    if (mono ? !ReadMonoPixels(file) : _hread(file, lpDib, PAGE_BYTES) != PAGE_BYTES)
        return false;
    pageFileHeader = header;
    pageInfo = info;
    if (mono) {
        ConvertRecordToEightBit();
    } else {
        // Held as SavePage will write it: 8 bits per pixel, the pixels at offset 1078.
        pageInfo.bmiHeader.biBitCount = 8;
        pageFileHeader.bfOffBits = PAGE_DATA_OFFSET;
        pageFileHeader.bfSize = PAGE_FILE_BYTES;
    }
    return true;
}

bool WriteAll(HANDLE file, const void* bytes, DWORD count)
{
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

}  // namespace

bool LoadPage(LPCSTR fileName)
{
    HFILE file = _lopen(fileName, OF_READ | OF_SHARE_DENY_WRITE);
    if (file == HFILE_ERROR) {
        ShowMissing(fileName);
        return false;
    }
    bool loaded = ReadPage(file);
    _lclose(file);
    if (!loaded)
        ShowNotAPage();
    return loaded;
}

bool SavePage(LPCSTR fileName)
{
    char tempName[MAX_PATH + 8];
    if (snprintf(tempName, sizeof tempName, "%s.tmp", fileName) >= int(sizeof tempName))
        return false;
    HANDLE file = CreateFileA(tempName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = WriteAll(file, &pageFileHeader, sizeof pageFileHeader) &&
                   WriteAll(file, &pageInfo, sizeof pageInfo) && WriteAll(file, lpDib, PAGE_BYTES) &&
                   FlushFileBuffers(file);
    written = CloseHandle(file) && written;
    if (!written || !MoveFileExA(tempName, fileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(tempName);
        return false;
    }
    return true;
}

void ExpandMonoRow(const BYTE* source, BYTE* destination, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        for (int bit = 7; bit >= 0; --bit)
            *destination++ = (source[i] >> bit) & 1 ? BLANK_INDEX : LINE_INDEX;
}
