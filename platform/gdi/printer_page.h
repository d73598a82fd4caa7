// The page of a printer DC: a white raster of the printable area whose rows take memory
// only once something is drawn on them, so the blank rows of a sheet cost nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace gdi {

class PrinterPage {
public:
    PrinterPage(int width, int height);  // check valid(): the memory may not be had
    ~PrinterPage();
    PrinterPage(const PrinterPage&) = delete;
    PrinterPage& operator=(const PrinterPage&) = delete;

    bool valid() const { return pixels != nullptr; }
    // Rows [top, bottom) (clamped) are made white where nothing has been drawn on them yet.
    void prepare_rows(int top, int bottom);
    bool row_prepared(int y) const { return prepared[y]; }

    const int width, height;
    uint32_t* pixels = nullptr;  // top row first; rows not prepared are not to be read

private:
    std::vector<bool> prepared;
};

}  // namespace gdi
