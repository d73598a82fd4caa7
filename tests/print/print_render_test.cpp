// The three print methods on a memory DC the size of a printable area: where the framed
// picture lands (the worked figures as a table) and what every one of its pixels shows,
// sampled at the centre of the block each picture pixel became.
#include <gtest/gtest.h>

#include <ostream>

#include "page/page_buffers.h"
#include "print/print_layout.h"
#include "print/print_render.h"
#include "tests/page/page_test_support.h"
#include "tests/print/test_picture.h"

namespace {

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

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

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

    const PrintedPicture picture{c.layout, c.left, c.top, c.width, c.height};
    int wrong = 0, sampled = 0;
    ForEachPictureBlock(picture, c.xPage, c.yPage, 1, [&](int x, int y, uint32_t expected) {
        ++sampled;
        wrong += DcPixel(printer, x, y) != expected;
    });
    EXPECT_GT(sampled, 100000);
    EXPECT_EQ(wrong, 0) << "of " << sampled << " picture pixels";

    // The page's top-right pixel is the picture's top-left, its bottom-left the bottom-right;
    // the picture's corners are its frame, and just outside them the area stays white.
    auto inside = [&c](int x, int y) { return x >= 0 && y >= 0 && x < c.xPage && y < c.yPage; };
    auto expectAt = [&](int x, int y, uint32_t colour) {
        if (inside(x, y)) {
            EXPECT_EQ(DcPixel(printer, x, y), colour) << x << ", " << y;
        }
    };
    const int m = picture.Margin(), fw = picture.FramedWidth(), fh = picture.FramedHeight();
    expectAt(c.left + int((m + 0.5) * c.width / fw), c.top + int((m + 0.5) * c.height / fh), PaletteColour(30));
    expectAt(c.left + int((fw - m - 0.5) * c.width / fw), c.top + int((fh - m - 0.5) * c.height / fh),
             PaletteColour(31));
    expectAt(c.left, c.top, 0);
    expectAt(c.left + c.width - 1, c.top + c.height - 1, 0);
    expectAt(c.left - 1, c.top - 1, 0xFFFFFF);
    expectAt(c.left + c.width, c.top + c.height, 0xFFFFFF);

    SelectObject(printer, old);
    DeleteObject(area);
    DeleteDC(printer);
}

INSTANTIATE_TEST_SUITE_P(WorkedFigures, PrintRender, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
