// Fuzz target of the bitmap decoder behind LoadBitmapA: the input is a packed DIB (a
// bitmap file without its file header). A bitmap that decodes must describe itself and
// copy onto a screen-format surface.
#include "gdi/dib.h"
#include "tests/fuzz/fuzz_support.h"
#include "win32.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HBITMAP bitmap = gdi::bitmap_from_packed_dib(data, size);
    if (!bitmap)
        return 0;
    BITMAP description{};
    if (GetObjectA(bitmap, sizeof description, &description) != sizeof description || description.bmWidth <= 0 ||
        description.bmHeight <= 0)
        FuzzFailure("a decoded bitmap does not describe itself");
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen), target = CreateCompatibleDC(screen);
    HBITMAP surface = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ oldSource = SelectObject(source, bitmap), oldTarget = SelectObject(target, surface);
    StretchBlt(target, 0, 0, 64, 64, source, 0, 0, description.bmWidth, description.bmHeight, SRCCOPY);
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    DeleteObject(surface);
    DeleteObject(bitmap);
    return 0;
}
