#include "winmm/synthesizer.h"

#include <fluidsynth.h>
#include <pthread.h>

#include <future>
#include <mutex>

#include "host/host.h"
#include "winmm/fluidsynth_library.h"
#include "winmm/music_stream.h"
#include "winmm/soundfont.h"

namespace winmm {
namespace {

// With the effects at mixer::effect_level, the music's RMS sits about 6 dB under theirs.
constexpr double synth_gain = 0.8;

struct Built {
    bool tried = false;  // FluidSynth was there and a build was made
    Synthesizer* synthesizer = nullptr;
    SoundFontChoice choice;  // its log lines, told when it is taken
};

// Never destroyed: a build may still run during process exit.
struct Ahead {
    std::mutex mutex;
    std::future<Built> build;  // valid from build_synthesizer_ahead until taken
};
Ahead& ahead() {
    static Ahead* a = new Ahead;
    return *a;
}

void quiet_log(int, const char*, void*) {}

Built build(const std::string& named_font) {
    // FluidSynth's messages (files that are no SoundFont, missing presets) are not ours to
    // print: the layer reports what it chose itself.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, quiet_log, nullptr);
    Built built;
    built.tried = true;
    auto* s = new Synthesizer;
    s->settings = new_fluid_settings();
    if (s->settings) {
        fluid_settings_setnum(s->settings, "synth.sample-rate", MusicStream::synth_rate);
        fluid_settings_setnum(s->settings, "synth.gain", synth_gain);
        fluid_settings_setint(s->settings, "synth.dynamic-sample-loading", 1);
        // General MIDI songs send no chorus unless asked (CC 93 is 0); the effect would
        // cost a fifth of the synthesiser's time rendering silence.
        fluid_settings_setint(s->settings, "synth.chorus.active", 0);
        s->synth = new_fluid_synth(s->settings);
    }
    // Linear interpolation of the samples: a fifth less of the synthesiser's time than
    // FluidSynth's default 4th order, for a difference of -43 dB from a 7th-order render
    // of the song (4th order: -52 dB); see bench/audio/interpolation_bench.cpp.
    if (s->synth) {
        fluid_synth_set_interp_method(s->synth, -1, FLUID_INTERP_LINEAR);
        built.choice = load_soundfont(s->synth, s->settings, named_font);
    }
    if (built.choice.loaded) {
        built.synthesizer = s;
    } else {
        destroy_synthesizer(s);
    }
    return built;
}

// On the thread of a build ahead: nothing of FluidSynth is loaded without an audio device.
Built build_when_wanted(const std::string& named_font) {
    pthread_setname_np(pthread_self(), "synth-build");
    if (!host::audio_present() || !fluidsynth.opens()) return {};
    return build(named_font);
}

}  // namespace

void build_synthesizer_ahead() {
    if (!host::options().music) return;
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    if (!a.build.valid()) a.build = std::async(std::launch::async, build_when_wanted, named_soundfont());
}

Synthesizer* take_synthesizer() {
    Ahead& a = ahead();
    std::unique_lock lock(a.mutex);
    Built built = a.build.valid() ? a.build.get() : Built{};
    lock.unlock();
    // None built ahead, or that build found no device or no FluidSynth: built now (the
    // caller has opened the device), or FluidSynth's absence told.
    if (!built.tried && fluidsynth.available()) built = build(named_soundfont());
    built.choice.tell();
    return built.synthesizer;
}

void destroy_synthesizer(Synthesizer* synthesizer) {
    if (synthesizer->synth) delete_fluid_synth(synthesizer->synth);
    if (synthesizer->settings) delete_fluid_settings(synthesizer->settings);
    delete synthesizer;
}

void discard_synthesizer_built_ahead() {
    Ahead& a = ahead();
    std::lock_guard lock(a.mutex);
    if (!a.build.valid()) return;
    Built built = a.build.get();
    if (built.synthesizer) destroy_synthesizer(built.synthesizer);
}

}  // namespace winmm
