// The synthesiser's cost and sound with each way of interpolating its samples, and with
// and without reverb: the program's song rendered offline by FluidSynth's own player at
// the layer's synthesiser rate, as fast as it goes. Prints, per setting, the CPU of a
// second of music (hot caches: the real program's share is higher, see idle_cpu.sh) and
// how far the render differs from the 7th-order one with reverb, in dB below the signal.
// Asserts nothing.
#include <fluidsynth.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "winmm/music_stream.h"
#include "winmm/soundfont.h"

namespace {

constexpr double seconds = 60;

struct Setting {
    const char* name;
    int interpolation;
    bool reverb;
};

double thread_cpu_s() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The song, stereo interleaved; cpu_s is the time its rendering took.
std::vector<float> render(const Setting& setting, double& cpu_s) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", winmm::MusicStream::synth_rate);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", setting.reverb);
    fluid_settings_setstr(settings, "player.timing-source", "sample");  // the synthesiser's clock
    fluid_settings_setint(settings, "player.reset-synth", 0);    // keeps the interpolation
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<float> out;
    if (winmm::load_soundfont(synth, settings)) {
        fluid_synth_set_interp_method(synth, -1, setting.interpolation);
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, (std::string(MELLOWTINT_SOURCE_DIR) + "/data/mellowtint.mid").c_str());
        fluid_player_set_loop(player, -1);
        fluid_player_play(player);
        const int chunk = 5120;  // 80 blocks, as the layer renders them
        out.resize(size_t(2 * seconds * winmm::MusicStream::synth_rate));
        const double start = thread_cpu_s();
        for (size_t done = 0; done + 2 * chunk <= out.size(); done += 2 * chunk) {
            fluid_synth_write_float(synth, chunk, &out[done], 0, 2, &out[done], 1, 2);
        }
        cpu_s = thread_cpu_s() - start;
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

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
        double cpu_s = 0;
        std::vector<float> song = render(setting, cpu_s);
        if (reference.empty()) reference = song;
        std::printf("  %-20s %6.3f %% of a core, difference from the first %6.1f dB\n", setting.name,
                    100 * cpu_s / seconds, difference_db(reference, song));
    }
}
