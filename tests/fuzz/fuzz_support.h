// Shared set-up of the fuzz targets: the headless host and the program's page state once
// per process, a private working directory for the files a reader opens, and a fresh
// host record before each input so that a long run does not grow.
#pragma once

#include <cstddef>
#include <cstdint>

// Starts the host, hInst, the palette and the page buffers, and moves into a scratch
// directory that is removed at exit. Called from LLVMFuzzerInitialize.
void StartFuzzProgram();

// Writes the input as the file `name` in the scratch directory; false if it could not.
bool WriteInputFile(const char* name, const uint8_t* data, size_t size);

// Forgets the message boxes and sounds the host recorded for the last input.
void ForgetHostRecords();

// A broken promise of the code under test: prints what and aborts, so libFuzzer keeps the input.
[[noreturn]] void FuzzFailure(const char* what);
