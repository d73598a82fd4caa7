// What the synthesiser's time goes to, and what each SoundFont costs: the program's song
// rendered offline (song_render.h) with the layer's settings, 60 s of it. Prints, per
// installed General MIDI SoundFont (and MELLOWTINT_SOUNDFONT's), the CPU of a second of
// music, the voices sounding (on average, the most, and how many of them after their
// note-off), the load time and how much the process's memory grows with it; then, for the layer's own SoundFont,
// the share of the reverb and of the voices: the song without reverb, without its notes
// (what the reverb costs processing its own tail of nothing), and without either.
// Asserts nothing.
#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "song_render.h"

namespace {

constexpr double seconds = 60;

void print(const char* name, const SongRender& song) {
    std::printf("  %-28s %6.3f %% of a core, voices %5.1f (most %2d, %4.1f after note-off)\n", name,
                100 * song.cpu_s / seconds, song.voices, song.most_voices, song.released);
}

}  // namespace

int main() {
    std::vector<std::string> fonts = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                      "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"};
    if (const char* chosen = std::getenv("MELLOWTINT_SOUNDFONT"); chosen && *chosen) fonts.push_back(chosen);
    std::printf("the song, %.0f s rendered offline with linear interpolation and reverb\n", seconds);
    for (const std::string& font : fonts) {
        SongRender song = render_song({FLUID_INTERP_LINEAR, true, true, font}, seconds, false);
        if (!song.loaded) continue;
        print(font.substr(font.rfind('/') + 1).c_str(), song);
        std::printf("  %-28s loaded in %.0f ms, %.1f MB of memory\n", "", song.load_ms, song.rss_mb);
    }
    std::printf("the layer's own SoundFont:\n");
    print("the song", render_song({FLUID_INTERP_LINEAR, true, true}, seconds, false));
    print("no reverb", render_song({FLUID_INTERP_LINEAR, false, true}, seconds, false));
    print("no notes (reverb alone)", render_song({FLUID_INTERP_LINEAR, true, false}, seconds, false));
    print("no notes, no reverb", render_song({FLUID_INTERP_LINEAR, false, false}, seconds, false));
}
