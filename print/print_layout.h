// The stored print method: printLayout and its 4-byte file "printer.dta" in the working
// directory (the value as a little-endian signed 32-bit integer, nothing else).
#pragma once

#include "win32.h"

#define PRINT_DEFAULT 0
#define PRINT_ALTERNATE1 1
#define PRINT_ALTERNATE2 2

extern LONG printLayout;

// Reads "printer.dta" into printLayout, creating the file with 0 when it is missing.
// Failures leave printLayout at 0 and are not reported.
void LoadPrintLayout();
// Writes printLayout into "printer.dta", creating it if needed. Failures are not reported.
void SavePrintLayout();
