// Decodes a RIFF/WAVE image held in memory: the "fmt " chunk (PCM only) and the "data"
// chunk, in any order of chunks after the form type; other chunks are skipped. Chunks
// with odd sizes are padded to even ones, as RIFF requires.
#include "winmm/wave_image.h"

#include <cstring>

namespace winmm {
namespace {

// The top byte is widened to unsigned before its shift, since 0x80 or more moved up 24 bits would
// reach the sign bit of an int.
uint32_t read_u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t read_u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

struct Format {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    int block_align = 0;
};

constexpr uint16_t wave_format_pcm = 1;
constexpr uint32_t max_sample_rate = 768000;

std::optional<Format> parse_format(const uint8_t* chunk, uint32_t size) {
    if (size < 16 || read_u16(chunk) != wave_format_pcm) return std::nullopt;
    Format f;
    f.channels = read_u16(chunk + 2);
    uint32_t rate = read_u32(chunk + 4);
    f.block_align = read_u16(chunk + 12);
    f.bits = read_u16(chunk + 14);
    if (f.channels < 1 || f.channels > 2 || (f.bits != 8 && f.bits != 16)) return std::nullopt;
    if (rate == 0 || rate > max_sample_rate) return std::nullopt;
    // A stereo 16-bit frame must state 2 * 16 / 8 = 4 bytes. This also rules out zero, by which
    // decode_frames would divide.
    if (f.block_align != f.channels * f.bits / 8) return std::nullopt;
    f.sample_rate = int(rate);
    return f;
}

// Both widths map to -1.0 up to just under 1.0. 8-bit samples are unsigned around 128, so 0 gives
// -1.0 and 255 gives 127/128; 16-bit ones are signed.
float sample_at(const uint8_t* p, int bits) {
    if (bits == 8) return (int(p[0]) - 128) / 128.0f;
    return int16_t(read_u16(p)) / 32768.0f;
}

WaveSound decode_frames(const Format& f, const uint8_t* data, uint32_t size) {
    WaveSound sound;
    sound.sample_rate = f.sample_rate;
    sound.channels = f.channels;
    // Dividing first drops an incomplete last frame: 10 bytes of 4-byte stereo frames give 2
    // frames, so 4 samples.
    size_t count = size / f.block_align * f.channels;
    sound.samples.resize(count);
    int bytes = f.bits / 8;
    for (size_t i = 0; i < count; ++i) sound.samples[i] = sample_at(data + i * bytes, f.bits);
    return sound;
}

}  // namespace

// Checks nothing itself: the caller must know that the image is not null and starts with a RIFF
// header.
size_t wave_image_size(const uint8_t* image) { return 8 + size_t(read_u32(image + 4)); }

std::optional<WaveSound> decode_wave_image(const uint8_t* image) {
    if (!image || std::memcmp(image, "RIFF", 4) != 0) return std::nullopt;
    uint32_t riff_size = read_u32(image + 4);
    if (riff_size < 4 || std::memcmp(image + 8, "WAVE", 4) != 0) return std::nullopt;
    const uint8_t* end = image + 8 + size_t(riff_size);
    const uint8_t* p = image + 12;
    std::optional<Format> format;
    while (end - p >= 8) {
        uint32_t size = read_u32(p + 4);
        const uint8_t* body = p + 8;
        // Compared with the bytes left, so a huge stated size cannot carry a pointer past the end.
        if (size > size_t(end - body)) return std::nullopt;
        if (std::memcmp(p, "fmt ", 4) == 0) {
            format = parse_format(body, size);
            if (!format) return std::nullopt;
        } else if (std::memcmp(p, "data", 4) == 0) {
            // The samples' layout must be known by now, so a data chunk ahead of the format
            // refuses the image.
            if (!format) return std::nullopt;
            return decode_frames(*format, body, size);
        }
        size_t padded = size_t(size) + (size & 1);
        // The last chunk may lack its pad byte; nothing can follow it, so the walk ends.
        if (padded > size_t(end - body)) break;
        p = body + padded;
    }
    return std::nullopt;
}

}  // namespace winmm
