// Shared set-up of the fuzz targets (see fuzz_support.h).
#include "tests/fuzz/fuzz_support.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "headless.h"
#include "headless_state.h"
#include "page/page_buffers.h"
#include "page/palette.h"
#include "shell/app.h"
#include "win32.h"

namespace {

// Prepares one process to take many inputs. StartFuzzProgram makes the scratch directory the
// working directory before the host and page state start, so the plain file names given to
// WriteInputFile land there.
std::filesystem::path scratch;

void RemoveScratch()
{
    // With an error code, remove_all reports a failed removal without a filesystem exception
    // during exit.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

void StartFuzzProgram()
{
    // In memory where the system offers it: every save syncs its file and folder.
    char inMemory[] = "/dev/shm/mellowtint_fuzz_XXXXXX";
    // mkdtemp writes the final name over the X's, so these must be writable arrays.
    char onDisk[] = "/tmp/mellowtint_fuzz_XXXXXX";
    const char* made = mkdtemp(inMemory);
    if (!made)
        made = mkdtemp(onDisk);
    if (!made)
        FuzzFailure("no scratch directory");
    scratch = made;
    atexit(RemoveScratch);
    std::filesystem::current_path(scratch);
    headless::reset();
    host::start();
    hInst = GetModuleHandleA(nullptr);
    SetUpPalette();
    if (!AllocatePageBuffers())
        FuzzFailure("no page buffers");
}

bool WriteInputFile(const char* name, const uint8_t* data, size_t size)
{
    // Truncating keeps the tail of a longer earlier input out of this one.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Flushing before the result is read brings write errors into it.
    return bool(out.flush());
}

void ForgetHostRecords()
{
    headless::clear_message_box_records();
    headless::clear_audio_records();
}

void FuzzFailure(const char* what)
{
    fprintf(stderr, "fuzz target: %s\n", what);
    abort();
}
