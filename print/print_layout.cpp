// printLayout and "printer.dta": exactly 4 bytes, the value little-endian. Reading and
// writing go through the 16-bit style file calls; a file that cannot be had is only logged.
#include "print/print_layout.h"

#include "shell/diagnostics.h"

static const char printLayoutFile[] = "printer.dta";

LONG printLayout = PRINT_DEFAULT;

static void LayoutToBytes(BYTE bytes[4])
{
    const DWORD value = static_cast<DWORD>(printLayout);
    for (int i = 0; i < 4; i++)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
}

static void LayoutFromBytes(const BYTE bytes[4])
{
    DWORD value = 0;
    for (int i = 0; i < 4; i++)
        value |= static_cast<DWORD>(bytes[i]) << (8 * i);
    printLayout = static_cast<LONG>(value);
}

// Opens the file for reading and writing, denying other writers, or creates it.
static HFILE OpenLayoutFile(bool* created)
{
    HFILE file = _lopen(printLayoutFile, OF_READWRITE | OF_SHARE_DENY_WRITE);
    *created = false;
    if (file == HFILE_ERROR) {
        file = _lcreat(printLayoutFile, 0);
        *created = file != HFILE_ERROR;
    }
    // Nothing of the child's is lost: the print method in use stays for this run.
    if (file == HFILE_ERROR)
        LogMessage("%s cannot be opened or created (error %u)", printLayoutFile, unsigned(GetLastError()));
    return file;
}

static void WriteLayout(HFILE file)
{
    BYTE bytes[4];
    LayoutToBytes(bytes);
    _llseek(file, 0, FILE_BEGIN);
    _lwrite(file, reinterpret_cast<LPCSTR>(bytes), sizeof bytes);
}

void LoadPrintLayout()
{
    printLayout = PRINT_DEFAULT;
    bool created;
    HFILE file = OpenLayoutFile(&created);
    if (file == HFILE_ERROR)
        return;
    if (created)
        WriteLayout(file);
    // A short file leaves the bytes it lacks at zero.
    BYTE bytes[4] = {0, 0, 0, 0};
    _llseek(file, 0, FILE_BEGIN);
    _lread(file, bytes, sizeof bytes);
    _lclose(file);
    LayoutFromBytes(bytes);
}

void SavePrintLayout()
{
    bool created;
    HFILE file = OpenLayoutFile(&created);
    if (file == HFILE_ERROR)
        return;
    WriteLayout(file);
    _lclose(file);
}
