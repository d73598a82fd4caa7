// Reads printed PDFs back through pdftoppm (poppler-utils) as binary PPM.
#include "tests/print/printed_page.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

// Runs pdftoppm through the shell, then reads the PPM it leaves beside the PDF into 0x00RRGGBB
// pixels and deletes it. InkBox and BlackRun measure the page it returns. A failed command or an
// unexpected header gives a 0 x 0 page, on which both find nothing.
PrintedPage RenderPdf(const fs::path& pdf, int dpi)
{
    fs::path stem = fs::path(pdf).replace_extension("");
    // With -singlefile the output is named exactly stem.ppm, without a page number; turning
    // smoothing off keeps edges hard.
    std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile -aa no -aaVector no '" +
                          pdf.string() + "' '" + stem.string() + "'";
    PrintedPage page;
    if (std::system(command.c_str()) != 0)
        return page;
    fs::path ppm = stem.string() + ".ppm";
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> page.width >> page.height >> maxValue;
    // One whitespace byte parts the header from the samples; left unread, it would shift every
    // channel.
    in.get();
    if (magic != "P6" || maxValue != 255 || page.width <= 0 || page.height <= 0)
        return PrintedPage{};
    std::vector<unsigned char> rgb(size_t(page.width) * page.height * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    page.pixels.resize(size_t(page.width) * page.height);
    for (size_t i = 0; i < page.pixels.size(); ++i)
        page.pixels[i] = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
    fs::remove(ppm);
    return page;
}

Box InkBox(const PrintedPage& page)
{
    // Starts inside out so the first inked pixel sets all four sides; a blank page keeps it,
    // giving negative sizes.
    Box box{page.width, page.height, 0, 0};
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (page.At(x, y) == 0xFFFFFF)
                continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

int BlackRun(const PrintedPage& page, int x, int y, int dx, int dy)
{
    int run = 0;
    auto dark = [](uint32_t p) { return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128; };
    // Bounds come first because At does not check them.
    while (x >= 0 && y >= 0 && x < page.width && y < page.height && dark(page.At(x, y))) {
        ++run;
        x += dx, y += dy;
    }
    return run;
}
