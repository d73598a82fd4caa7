// Printer pages: anonymous memory mapped for the whole raster, of which the system gives
// pages only where rows are prepared (written white) before they are drawn on.
#include "gdi/printer_page.h"

#include <sys/mman.h>

#include <algorithm>

namespace gdi {

PrinterPage::PrinterPage(int w, int h) : width(w), height(h), prepared(size_t(std::max(h, 0)), false) {
    if (w <= 0 || h <= 0) return;
    void* memory = mmap(nullptr, size_t(w) * h * 4, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) return;
    madvise(memory, size_t(w) * h * 4, MADV_NOHUGEPAGE);  // huge pages would make blank rows resident
    pixels = static_cast<uint32_t*>(memory);
}

PrinterPage::~PrinterPage() {
    if (pixels) munmap(pixels, size_t(width) * height * 4);
}

void PrinterPage::prepare_rows(int top, int bottom) {
    top = std::max(top, 0), bottom = std::min(bottom, height);
    for (int y = top; y < bottom; ++y) {
        if (prepared[y]) continue;
        std::fill_n(pixels + size_t(y) * width, width, 0xFFFFFFu);
        prepared[y] = true;
    }
}

}  // namespace gdi
