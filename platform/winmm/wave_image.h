// Decoding of RIFF/WAVE images (PCM, 8 or 16 bits, mono or stereo, any rate) into
// float samples. The image's extent is taken from its RIFF size field; every chunk must
// lie inside it, so a malformed image is refused without reading past that extent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace winmm {

struct WaveSound {
    int sample_rate = 0;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // interleaved when stereo

    size_t frame_count() const { return samples.size() / size_t(channels); }
};

// The decoded sound, or nothing when the image is not a PCM RIFF/WAVE image we play.
std::optional<WaveSound> decode_wave_image(const uint8_t* image);
// The bytes of a decoded image's RIFF form (its header and its stated size).
size_t wave_image_size(const uint8_t* image);

}  // namespace winmm
