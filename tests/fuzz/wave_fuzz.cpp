// Fuzz target of the RIFF/WAVE decoder behind PlaySoundA: the input is a sound image.
// PlaySoundA's image carries its extent in its RIFF size field, so a size field that
// claims more than the input is lowered to the input's length first.
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "winmm/wave_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    std::vector<uint8_t> image(data, data + size);
    uint32_t claimed = image[4] | image[5] << 8 | image[6] << 16 | uint32_t(image[7]) << 24;
    if (claimed > size - 8) {
        uint32_t length = uint32_t(size - 8);
        for (int i = 0; i < 4; ++i)
            image[4 + i] = uint8_t(length >> (8 * i));
    }
    auto sound = winmm::decode_wave_image(image.data());
    if (sound && (sound->sample_rate <= 0 || (sound->channels != 1 && sound->channels != 2) ||
                  sound->samples.size() % size_t(sound->channels) != 0))
        FuzzFailure("a decoded sound has no rate, a channel count it cannot have, or part of a frame");
    return 0;
}
