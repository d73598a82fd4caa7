// Fuzz target of the print method file: the input is "printer.dta". Its first four
// bytes, little-endian (missing ones as zero), are the print method read; saving it
// writes those four bytes back.
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "print/print_layout.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

uint32_t LittleEndian(const uint8_t* bytes, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count && i < 4; ++i)
        value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteInputFile("printer.dta", data, size))
        return 0;
    LoadPrintLayout();
    if (uint32_t(printLayout) != LittleEndian(data, size))
        FuzzFailure("the print method read is not the file's first four bytes");
    SavePrintLayout();
    std::ifstream in("printer.dta", std::ios::binary);
    std::vector<uint8_t> saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (saved.size() < 4 || LittleEndian(saved.data(), 4) != uint32_t(printLayout))
        FuzzFailure("the print method saved is not the one read");
    return 0;
}
