/*
 * Renders a MIDI song to float audio without a sound device and measures what it costs. Each call
 * builds its own settings, synthesiser and player and frees them before it returns. The player
 * runs on the synthesiser's sample clock, so each write call also moves the song forward, and
 * voices are counted between those calls.
 */
#include "song_render.h"

#include <fluidsynth.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "winmm/music_stream.h"
#include "winmm/soundfont.h"

namespace {

constexpr int chunk = 5120;  // 80 blocks, as the layer renders them

double thread_cpu_s() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double resident_mb() {
    // VmRSS is given in kB, hence the division; if the field can't be read the result is 0.
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") status >> kb;
    }
    return kb / 1024;
}

int play_event(void* synth, fluid_midi_event_t* event) {
    // The event type excludes the channel, so this one comparison drops note-ons on all 16
    // channels.
    if (fluid_midi_event_get_type(event) == 0x90) return FLUID_OK;
    return fluid_synth_handle_midi_event(synth, event);
}

bool load(fluid_synth_t* synth, fluid_settings_t* settings, const std::string& soundfont) {
    if (soundfont.empty()) return winmm::load_soundfont(synth, winmm::find_soundfonts(settings));
    return fluid_synth_sfload(synth, soundfont.c_str(), 1) != FLUID_FAILED;
}

void count_voices(fluid_synth_t* synth, SongRender& result) {
    fluid_voice_t* voices[256] = {};
    // The -1 asks for voices of any id; slots left unfilled stay null from the initialiser and are
    // skipped.
    fluid_synth_get_voicelist(synth, voices, 256, -1);
    int sounding = 0;
    for (fluid_voice_t* voice : voices) {
        if (!voice || !fluid_voice_is_playing(voice)) continue;
        ++sounding;
        if (!fluid_voice_is_on(voice)) result.released += 1;
    }
    // A running sum over chunks here; render_song divides it, and released, by the chunk count at
    // the end.
    result.voices += sounding;
    result.most_voices = std::max(result.most_voices, sounding);
}

}  // namespace

SongRender render_song(const SongSetup& setup, double seconds, bool keep_samples) {
    SongRender result;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", winmm::MusicStream::synth_rate);
    // Samples are loaded as presets get selected, so part of that cost can fall in the rendering
    // rather than in load_ms.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", setup.reverb);
    fluid_settings_setstr(settings, "player.timing-source", "sample");  // the synthesiser's clock
    fluid_settings_setint(settings, "player.reset-synth", 0);          // keeps the interpolation
    fluid_synth_t* synth = new_fluid_synth(settings);
    const double resident = resident_mb();
    const auto start = std::chrono::steady_clock::now();
    result.loaded = load(synth, settings, setup.soundfont);
    result.load_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (result.loaded) {
        fluid_synth_set_interp_method(synth, -1, setup.interpolation);
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add(player, (std::string(MELLOWTINT_SOURCE_DIR) + "/data/mellowtint.mid").c_str());
        if (!setup.notes) fluid_player_set_playback_callback(player, play_event, synth);
        fluid_player_set_loop(player, -1);
        fluid_player_play(player);
        // Rounds down to whole chunks; seconds must span at least one, because the averages divide
        // by this count.
        const long chunks = long(seconds * winmm::MusicStream::synth_rate / chunk);
        std::vector<float> block(2 * chunk);
        if (keep_samples) result.samples.resize(size_t(2 * chunk * chunks));
        for (long i = 0; i < chunks; ++i) {
            // Chunk i starts at float 10240 * i, so chunk 3 starts at 30720; unkept chunks
            // overwrite one block.
            float* out = keep_samples ? &result.samples[size_t(2 * chunk * i)] : block.data();
            const double before = thread_cpu_s();
            // Left starts at offset 0 and right at 1, both with stride 2, which interleaves them.
            fluid_synth_write_float(synth, chunk, out, 0, 2, out, 1, 2);
            result.cpu_s += thread_cpu_s() - before;
            count_voices(synth, result);
        }
        result.voices /= double(chunks);
        result.released /= double(chunks);
        // Read before the deletions, while the SoundFont is still loaded; kept samples count too.
        result.rss_mb = resident_mb() - resident;
        // The player uses the synthesiser, which uses the settings, so they are freed in that
        // order.
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    malloc_trim(0);  // so that the next render's memory is measured from the same start
    return result;
}
