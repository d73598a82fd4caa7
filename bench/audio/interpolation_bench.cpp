// The synthesiser's cost and sound with each way of interpolating its samples, and with
// and without reverb: the program's song rendered offline by FluidSynth's own player at
// the layer's synthesiser rate, as fast as it goes. Prints, per setting, the CPU of a
// second of music (hot caches: the real program's share is higher, see idle_cpu.sh) and
// how far the render differs from the 7th-order one with reverb, in dB below the signal.
// Asserts nothing.
#include <fluidsynth.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "song_render.h"
#include "winmm/music_stream.h"

namespace {

constexpr double seconds = 60;

struct Setting {
    const char* name;
    int interpolation;
    bool reverb;
};

double difference_db(const std::vector<float>& reference, const std::vector<float>& other) {
    double signal = 0, difference = 0;
    for (size_t i = 0; i < reference.size() && i < other.size(); ++i) {
        signal += double(reference[i]) * reference[i];
        difference += double(other[i] - reference[i]) * (other[i] - reference[i]);
    }
    return difference > 0 ? 10 * std::log10(signal / difference) : INFINITY;
}

}  // namespace

int main() {
    const Setting settings[] = {
        {"7th order, reverb", FLUID_INTERP_7THORDER, true}, {"4th order, reverb", FLUID_INTERP_4THORDER, true},
        {"linear, reverb", FLUID_INTERP_LINEAR, true},      {"none, reverb", FLUID_INTERP_NONE, true},
        {"linear, no reverb", FLUID_INTERP_LINEAR, false},
    };
    std::printf("the song, %.0f s at %d Hz rendered offline\n", seconds, winmm::MusicStream::synth_rate);
    std::vector<float> reference;
    for (const Setting& setting : settings) {
        SongRender song = render_song({setting.interpolation, setting.reverb}, seconds, true);
        if (reference.empty()) reference = song.samples;
        std::printf("  %-20s %6.3f %% of a core, difference from the first %6.1f dB\n", setting.name,
                    100 * song.cpu_s / seconds, difference_db(reference, song.samples));
    }
}
