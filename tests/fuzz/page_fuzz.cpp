// Fuzz target of the page loader: the input is the page file "fuzz.col". A page that
// loads must save, load back as exactly the same record and pixels, and draw with its
// own colours.
#include <cstring>
#include <vector>

#include "page/page_buffers.h"
#include "page/page_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "ui/screen.h"
#include "win32.h"

namespace {

std::vector<BYTE> PageNow()
{
    std::vector<BYTE> page(sizeof pageFileHeader + sizeof pageInfo + PAGE_BYTES);
    memcpy(page.data(), &pageFileHeader, sizeof pageFileHeader);
    memcpy(page.data() + sizeof pageFileHeader, &pageInfo, sizeof pageInfo);
    memcpy(page.data() + sizeof pageFileHeader + sizeof pageInfo, lpDib, PAGE_BYTES);
    return page;
}

// Draws the page as the colouring screen does and compares the first pixel of each row
// with the colour its index names; an 8-bit page keeps its file's count of colours, and
// an index past that count has no colour of its own.
void CheckDrawing()
{
    DWORD colours = pageInfo.bmiHeader.biClrUsed;
    if (colours == 0 || colours > 256)
        colours = 256;
    static HDC memory = nullptr;
    if (!memory) {
        HDC screen = GetDC(nullptr);
        memory = CreateCompatibleDC(screen);
        SelectObject(memory, CreateCompatibleBitmap(screen, 800, 600));
        ReleaseDC(nullptr, screen);
    }
    if (!DrawPage(memory))
        FuzzFailure("a loaded page does not draw");
    for (int y = 0; y < PAGE_HEIGHT; ++y) {
        BYTE index = lpDib[(PAGE_HEIGHT - 1 - y) * PAGE_WIDTH];
        const RGBQUAD& c = pageInfo.bmiColors[index];
        if (index < colours && GetPixel(memory, PAGE_LEFT, PAGE_TOP + y) != RGB(c.rgbRed, c.rgbGreen, c.rgbBlue))
            FuzzFailure("a loaded page draws other colours than its own");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProgram();
    return 0;
}

namespace {

void CheckPage(const uint8_t* data, size_t size)
{
    if (!WriteInputFile("fuzz.col", data, size) || !LoadPage("fuzz.col"))
        return;
    const std::vector<BYTE> loaded = PageNow();
    if (!SavePage("fuzz.col"))
        FuzzFailure("a loaded page does not save");
    if (!LoadPage("fuzz.col"))
        FuzzFailure("a saved page does not load");
    if (PageNow() != loaded)
        FuzzFailure("a saved page loads back differently");
    CheckDrawing();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckPage(data, size);
    ForgetHostRecords();
    return 0;
}
