// The three print methods on a memory DC the size of a printable area: where the framed
// picture lands (the worked figures as a table) and what every one of its pixels shows,
// sampled at the centre of the block each picture pixel became.
#include <gtest/gtest.h>

#include <cmath>

#include "page/page_buffers.h"
#include "print/print_layout.h"
#include "print/print_render.h"
#include "tests/page/page_test_support.h"

namespace {

// A page whose every pixel tells its place: colours in diagonal stripes, a blank block,
// a white block and an outline block, and the four corners marked.
void MakeTestPage()
{
    MakeUniformPage(BLANK_INDEX);
    for (int y = 0; y < PAGE_HEIGHT; ++y)
        for (int x = 0; x < PAGE_WIDTH; ++x)
            PixelAt(x, y) = BYTE(1 + (x / 3 + 2 * (y / 4)) % 224);
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 200; ++x) {
            PixelAt(x, y) = BLANK_INDEX;
            PixelAt(x + 200, y) = PRINT_WHITE_INDEX;
            PixelAt(x + 400, y) = LINE_INDEX;
        }
    }
    PixelAt(PAGE_WIDTH - 1, 0) = 30;                // top-right: the picture's top-left
    PixelAt(0, PAGE_HEIGHT - 1) = 31;               // bottom-left: the picture's bottom-right
}

uint32_t PaletteColour(BYTE index)
{
    const RGBQUAD& c = pageInfo.bmiColors[index];
    return (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
}

// What the framed picture shows at (fx, fy), top-down: the rotated page inside a black
// frame `margin` pixels wide, blank as white.
uint32_t FramedPixel(int fx, int fy, int margin)
{
    int c = fx - margin, r = fy - margin;
    if (c < 0 || r < 0 || c >= PAGE_HEIGHT || r >= PAGE_WIDTH)
        return 0;
    BYTE value = PixelAt(PAGE_WIDTH - 1 - r, c);
    return PaletteColour(value == BLANK_INDEX ? PRINT_WHITE_INDEX : value);
}

uint32_t DcPixel(HDC hdc, int x, int y)
{
    COLORREF c = GetPixel(hdc, x, y);
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

struct Case {
    const char* name;
    LONG layout;
    int xPage, yPage;
    int left, top, width, height;  // the framed picture on the printable area
};

const Case cases[] = {
    {"Default", PRINT_DEFAULT, 2400, 3200, 359, 400, 1681, 2400},
    {"Alternate1", PRINT_ALTERNATE1, 2400, 3200, 360, 400, 1679, 2400},
    {"Alternate2", PRINT_ALTERNATE2, 2400, 3200, 268, 268, 1864, 2664},
    {"Alternate2Large", PRINT_ALTERNATE2, 4800, 6600, 536, 636, 3728, 5328},
    {"Alternate2Clipped", PRINT_ALTERNATE2, 1000, 1000, -199, -499, 1398, 1998},
    {"StoredSevenAsAlternate1", 7, 2400, 3200, 360, 400, 1679, 2400},
};

class PrintRender : public testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        StartPageProgram();
        MakeTestPage();
    }
};

// The framed picture's row shown at printed row y: stretched whole for Default; for the
// alternates each half of 333 rows stretched onto half of the height, or scaled s times.
int FramedRow(const Case& c, int y, int framedHeight)
{
    int dy = y - c.top;
    if (c.layout != PRINT_ALTERNATE1 && c.layout != 7)
        return int(int64_t(dy) * framedHeight / c.height);
    int half = c.height / 2;
    return dy < half ? int(int64_t(dy) * 333 / half) : 333 + int(int64_t(dy - half) * 333 / half);
}

TEST_P(PrintRender, the_framed_picture_lands_at_the_worked_figures_with_every_pixel_in_place)
{
    const Case c = GetParam();
    printLayout = c.layout;
    HDC screen = GetDC(nullptr);
    HDC printer = CreateCompatibleDC(screen);
    HBITMAP area = CreateCompatibleBitmap(screen, c.xPage, c.yPage);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(area, nullptr);
    HGDIOBJ old = SelectObject(printer, area);
    PatBlt(printer, 0, 0, c.xPage, c.yPage, WHITENESS);
    std::vector<BYTE> before(lpDib, lpDib + PAGE_BYTES);

    int rendered = c.layout == PRINT_DEFAULT ? RenderPrintDefault(printer, c.xPage, c.yPage)
                                             : RenderPrintAlternate(printer, c.xPage, c.yPage);
    EXPECT_EQ(rendered, 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), lpDib)) << "the page is left as it was";

    const int margin = c.layout == PRINT_DEFAULT ? 4 : 3;
    const int framedWidth = PAGE_HEIGHT + 2 * margin, framedHeight = PAGE_WIDTH + 2 * margin;
    // The centre of the block of picture pixel (fx, fy).
    auto centreX = [&](int fx) { return c.left + int((fx + 0.5) * c.width / framedWidth); };
    auto centreY = [&](int fy) { return c.top + int((fy + 0.5) * c.height / framedHeight); };
    int wrong = 0, sampled = 0;
    for (int fy = 0; fy < framedHeight; ++fy) {
        for (int fx = 0; fx < framedWidth; ++fx) {
            int x = centreX(fx), y = centreY(fy);
            if (x < 0 || y < 0 || x >= c.xPage || y >= c.yPage)
                continue;
            ++sampled;
            uint32_t expected = FramedPixel(fx, FramedRow(c, y, framedHeight), margin);
            wrong += DcPixel(printer, x, y) != expected;
        }
    }
    EXPECT_GT(sampled, 1000);
    EXPECT_EQ(wrong, 0) << "of " << sampled << " picture pixels";

    // Just outside the picture's corners the printable area stays white.
    for (auto [x, y] : {std::pair{c.left - 1, c.top - 1}, {c.left + c.width, c.top + c.height}})
        if (x >= 0 && y >= 0 && x < c.xPage && y < c.yPage)
            EXPECT_EQ(DcPixel(printer, x, y), 0xFFFFFFu) << x << ", " << y;
    // The page's top-right pixel is the picture's top-left, its bottom-left the bottom-right.
    const int nearX = centreX(margin), nearY = centreY(margin);
    if (nearX >= 0 && nearY >= 0)
        EXPECT_EQ(DcPixel(printer, nearX, nearY), PaletteColour(30));
    const int farX = centreX(framedWidth - 1 - margin), farY = centreY(framedHeight - 1 - margin);
    if (farX < c.xPage && farY < c.yPage)
        EXPECT_EQ(DcPixel(printer, farX, farY), PaletteColour(31));
    // And the picture's corners are its frame.
    for (auto [x, y] : {std::pair{c.left, c.top}, {c.left + c.width - 1, c.top + c.height - 1}})
        if (x >= 0 && y >= 0 && x < c.xPage && y < c.yPage)
            EXPECT_EQ(DcPixel(printer, x, y), 0u) << x << ", " << y;

    SelectObject(printer, old);
    DeleteObject(area);
    DeleteDC(printer);
}

INSTANTIATE_TEST_SUITE_P(WorkedFigures, PrintRender, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
