// Decoding of RIFF/WAVE images (PCM, 8 or 16 bits, mono or stereo, any rate) into
// float frames. The image's extent is taken from its RIFF size field; every chunk must
// lie inside it, so a malformed image is refused without reading past that extent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace winmm {

struct WaveSound {
    int sample_rate = 0;
    std::vector<float> frames;  // interleaved stereo (mono is copied to both sides)

    size_t frame_count() const { return frames.size() / 2; }
};

// The decoded sound, or nothing when the image is not a PCM RIFF/WAVE image we play.
std::optional<WaveSound> decode_wave_image(const uint8_t* image);

}  // namespace winmm
