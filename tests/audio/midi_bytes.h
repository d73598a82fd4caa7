// Builds small Standard MIDI Files in memory for the audio tests, and writes them to a
// scratch directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include <unistd.h>

namespace midi_bytes {

inline std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(v);
    return s;
}

inline std::string be16(int v) { return bytes({(v >> 8) & 0xFF, v & 0xFF}); }
inline std::string be32(uint32_t v) { return bytes({int(v >> 24), int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)}); }

inline std::string header(int format, int tracks, int division) {
    return "MThd" + be32(6) + be16(format) + be16(tracks) + be16(division);
}

inline std::string track(const std::string& events) { return "MTrk" + be32(uint32_t(events.size())) + events; }

inline const std::string end_of_track = bytes({0x00, 0xFF, 0x2F, 0x00});

// A format-0 file with one track of these events (end-of-track appended).
inline std::string single_track(const std::string& events, int division = 500) {
    return header(0, 1, division) + track(events + end_of_track);
}

// The file wrapped in a RIFF MIDI file whose first chunk is the data chunk.
inline std::string riff_wrapped(const std::string& smf) {
    return "RIFF" + std::string(1, char(0)) + bytes({0, 0, 0}) + "RMID" + "data" + bytes({0, 0, 0, 0}) + smf;
}

// A fresh directory under the system's temporary directory, removed by the destructor.
struct ScratchDirectory {
    std::filesystem::path path;
    ScratchDirectory() {
        path = std::filesystem::temp_directory_path() /
               ("mellowtint-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string write(const std::string& name, const std::string& contents) const {
        std::ofstream(path / name, std::ios::binary) << contents;
        return (path / name).string();
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace midi_bytes
