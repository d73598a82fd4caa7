// The test page and the expected framed picture of the print tests.
#include "tests/print/test_picture.h"

#include <vector>

#include "page/page_buffers.h"
#include "print/print_layout.h"
#include "tests/page/page_test_support.h"

namespace {

std::vector<BYTE> testPage;  // what MakeTestPage made, kept past the program's end

}  // namespace

void MakeTestPage()
{
    MakeUniformPage(BLANK_INDEX);
    for (int y = 0; y < PAGE_HEIGHT; ++y) {
        for (int x = 0; x < PAGE_WIDTH; ++x) {
            BYTE value = BYTE(1 + (x / 3 + 2 * (y / 4)) % 224);
            PixelAt(x, y) = value == 85 ? 86 : value;
        }
    }
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 200; ++x) {
            PixelAt(x, y) = BLANK_INDEX;
            PixelAt(x + 200, y) = PRINT_WHITE_INDEX;
            PixelAt(x + 400, y) = LINE_INDEX;
        }
    }
    PixelAt(PAGE_WIDTH - 1, 0) = 30;
    PixelAt(0, PAGE_HEIGHT - 1) = 31;
    testPage.assign(lpDib, lpDib + PAGE_BYTES);
}

uint32_t PaletteColour(BYTE index)
{
    const RGBQUAD& c = pageInfo.bmiColors[index];
    return (uint32_t(c.rgbRed) << 16) | (uint32_t(c.rgbGreen) << 8) | c.rgbBlue;
}

int PrintedPicture::Margin() const
{
    return layout == PRINT_DEFAULT ? 4 : 3;
}

int PrintedPicture::FramedWidth() const
{
    return PAGE_HEIGHT + 2 * Margin();
}

int PrintedPicture::FramedHeight() const
{
    return PAGE_WIDTH + 2 * Margin();
}

namespace {

// Picture pixel (fx, fy), top-down: the page turned a quarter turn anticlockwise inside
// the black frame, blank as white.
uint32_t FramedPixel(const PrintedPicture& p, int fx, int fy)
{
    int c = fx - p.Margin(), r = fy - p.Margin();
    if (c < 0 || r < 0 || c >= PAGE_HEIGHT || r >= PAGE_WIDTH)
        return 0;
    BYTE value = testPage[(PAGE_HEIGHT - 1 - c) * PAGE_WIDTH + PAGE_WIDTH - 1 - r];  // page point (659 - r, c)
    return PaletteColour(value == BLANK_INDEX ? PRINT_WHITE_INDEX : value);
}

// The picture row shown at printed row y: the whole picture stretched, or for the
// stretched halves each half of 333 rows on half of the height.
int FramedRow(const PrintedPicture& p, int y)
{
    int dy = y - p.top;
    bool halves = p.layout != PRINT_DEFAULT && p.layout != PRINT_ALTERNATE2;
    if (!halves)
        return int(int64_t(dy) * p.FramedHeight() / p.height);
    int half = p.height / 2;
    return dy < half ? int(int64_t(dy) * 333 / half) : 333 + int(int64_t(dy - half) * 333 / half);
}

}  // namespace

void ForEachPictureBlock(const PrintedPicture& p, int areaWidth, int areaHeight, int step,
                         const std::function<void(int x, int y, uint32_t expected)>& visit)
{
    for (int fy = 0; fy < p.FramedHeight(); fy += step) {
        for (int fx = 0; fx < p.FramedWidth(); fx += step) {
            int x = p.left + int((fx + 0.5) * p.width / p.FramedWidth());
            int y = p.top + int((fy + 0.5) * p.height / p.FramedHeight());
            if (x >= 0 && y >= 0 && x < areaWidth && y < areaHeight)
                visit(x, y, FramedPixel(p, fx, FramedRow(p, y)));
        }
    }
}
