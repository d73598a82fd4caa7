// A printed PDF read back as pixels: its first page rendered with pdftoppm at a given
// resolution, and the measures the print tests compare.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PrintedPage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Empty (0 x 0) when pdftoppm fails.
PrintedPage RenderPdf(const std::filesystem::path& pdf, int dpi);

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
// The bounding box of every pixel that is not white.
Box InkBox(const PrintedPage& page);
// How many dark pixels (every channel below half) run from (x, y) along (dx, dy); edges
// smeared by the reading back count by which side of half they fall.
int BlackRun(const PrintedPage& page, int x, int y, int dx, int dy);
