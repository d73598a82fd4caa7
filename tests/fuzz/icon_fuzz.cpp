// Fuzz target of the icon and cursor image decoder behind LoadIconA and LoadCursorA: the
// input is one image of an icon or cursor resource (a DIB of doubled height with its AND
// mask). An image that decodes must hold one ARGB value per pixel.
#include "resources/icon.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    host::CursorImage image;
    if (!resources::decode_icon_image(data, size, image))
        return 0;
    if (image.width <= 0 || image.height <= 0 || image.argb.size() != size_t(image.width) * size_t(image.height))
        FuzzFailure("a decoded icon does not hold one value per pixel");
    return 0;
}
