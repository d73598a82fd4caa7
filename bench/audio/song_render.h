// The program's song rendered offline by FluidSynth's own player at the layer's
// synthesiser rate, in the layer's chunks of 80 blocks, as fast as it goes (hot caches:
// the real program's share of a core is higher, see idle_cpu.sh). Shared by the
// synthesiser benches.
#pragma once

#include <string>
#include <vector>

struct SongSetup {
    int interpolation;   // FLUID_INTERP_*
    bool reverb = true;
    bool notes = true;   // false: every note-on is dropped, the rest of the song plays
    std::string soundfont{};  // empty: the layer's own choice
};

struct SongRender {
    bool loaded = false;
    std::vector<float> samples;  // stereo interleaved, when asked for
    double cpu_s = 0;            // the rendering's CPU time
    double load_ms = 0;          // the SoundFont's loading
    double rss_mb = 0;           // the process's resident memory grew this much
    double voices = 0;           // sounding, on average over the chunks
    double released = 0;         // of those, sounding after their note-off
    int most_voices = 0;
};

SongRender render_song(const SongSetup& setup, double seconds, bool keep_samples);
