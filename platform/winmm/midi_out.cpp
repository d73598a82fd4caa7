// Implements: midiOutOpen (device 0 or MIDI_MAPPER, no callback), midiOutShortMsg (the
// seven channel messages), midiOutReset (every pedal up: sustain, sostenuto and soft,
// and all notes off on every channel) and midiOutClose, over a FluidSynth synthesiser
// with a General MIDI SoundFont (soundfont.h), mixed into the layer's audio output. One
// device can be open at a time. No audio device, music switched off in the host options,
// no SoundFont or no FluidSynth library: midiOutOpen fails with MIDIERR_NODEVICE.
// Messages and resets sent from a timer callback sound at the due time of its period;
// others when they are sent.
//
// The synthesiser is made and its SoundFont loaded on a thread of the device's own, so
// that midiOutOpen returns before that work is done (a program that opens the device
// at start goes on meanwhile). What is sent in that time waits in the mixer for it; the
// music plays far enough behind the clock (music_stream.h) that nothing is heard late.
// Should no SoundFont found load after all, the device stays open and silent.
#include <fluidsynth.h>

#include <chrono>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "host/host.h"
#include "win32.h"
#include "winmm/fluidsynth_library.h"
#include "winmm/mixer.h"
#include "winmm/soundfont.h"
#include "winmm/timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// With the effects at mixer::effect_level, the music's RMS sits about 6 dB under theirs.
constexpr double synth_gain = 0.8;

struct MidiOutDevice {
    fluid_settings_t* settings = nullptr;
    std::vector<std::string> fonts;
    std::thread builder;             // makes synth; joined before the device goes
    fluid_synth_t* synth = nullptr;  // set by the builder
};

// Never destroyed: the timer thread may still send during process exit.
struct Devices {
    std::mutex mutex;  // open/close against messages from other threads
    MidiOutDevice* open = nullptr;
};
Devices& devices() {
    static Devices* d = new Devices;
    return *d;
}

// The open device that hmo names, or null; the caller holds devices().mutex.
MidiOutDevice* device_of(HMIDIOUT hmo) {
    MidiOutDevice* device = devices().open;
    return device && hmo == reinterpret_cast<HMIDIOUT>(device) ? device : nullptr;
}

void quiet_log(int, const char*, void*) {}

void destroy(MidiOutDevice* device) {
    if (device->synth) delete_fluid_synth(device->synth);
    if (device->settings) delete_fluid_settings(device->settings);
    delete device;
}

// The settings and the SoundFonts to try: what can be known at once whether the music
// will play. The synthesiser is the builder's.
MidiOutDevice* create_device() {
    // FluidSynth's messages (files that are no SoundFont, missing presets) are not ours to
    // print: the layer reports what it chose itself.
    fluid_set_log_function(FLUID_ERR, quiet_log, nullptr);
    fluid_set_log_function(FLUID_WARN, quiet_log, nullptr);
    fluid_set_log_function(FLUID_INFO, quiet_log, nullptr);
    fluid_set_log_function(FLUID_DBG, quiet_log, nullptr);
    auto* device = new MidiOutDevice;
    device->settings = new_fluid_settings();
    if (device->settings) {
        fluid_settings_setnum(device->settings, "synth.sample-rate", winmm::MusicStream::synth_rate);
        fluid_settings_setnum(device->settings, "synth.gain", synth_gain);
        fluid_settings_setint(device->settings, "synth.dynamic-sample-loading", 1);
        // General MIDI songs send no chorus unless asked (CC 93 is 0); the effect would
        // cost a fifth of the synthesiser's time rendering silence.
        fluid_settings_setint(device->settings, "synth.chorus.active", 0);
        device->fonts = winmm::find_soundfonts(device->settings);
    }
    if (!device->fonts.empty()) return device;
    destroy(device);
    return nullptr;
}

// The builder's work: the synthesiser, with its SoundFont, handed to the mixer.
void build_synth(MidiOutDevice* device) {
    fluid_synth_t* synth = new_fluid_synth(device->settings);
    if (!synth) return;
    // Linear interpolation of the samples: a fifth less of the synthesiser's time than
    // FluidSynth's default 4th order, for a difference of -43 dB from a 7th-order render
    // of the song (4th order: -52 dB); see bench/audio/interpolation_bench.cpp.
    fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    if (!winmm::load_soundfont(synth, device->fonts)) {
        delete_fluid_synth(synth);
        return;
    }
    device->synth = synth;
    winmm::mixer::attach_synth(synth);
}

void start_builder(MidiOutDevice* device) {
    try {
        device->builder = std::thread(build_synth, device);
    } catch (const std::system_error&) {
        build_synth(device);  // no thread to be had: made here instead
    }
}

// Sends one message (or a reset) at the time its timer period was due, or now.
void send(uint32_t message) {
    std::optional<Clock::time_point> due = winmm::timer_callback_due();
    Clock::time_point at = due.value_or(Clock::now());
    host::record_midi(message, DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count()));
    if ((message & 0x80) == 0 || ((message & 0xF0) == 0xF0 && message != winmm::MusicStream::reset_message)) return;
    winmm::mixer::send_midi(message, at, due.has_value());
}

}  // namespace

MMRESULT WINAPI midiOutOpen(HMIDIOUT* phmo, UINT uDeviceID, DWORD_PTR dwCallback, DWORD_PTR, DWORD fdwOpen) {
    if (!phmo) return MMSYSERR_INVALPARAM;
    *phmo = nullptr;
    if (uDeviceID != 0 && uDeviceID != MIDI_MAPPER) return MMSYSERR_BADDEVICEID;
    if (dwCallback || fdwOpen != CALLBACK_NULL) return MMSYSERR_INVALPARAM;
    std::lock_guard lock(devices().mutex);
    if (devices().open) return MMSYSERR_ALLOCATED;
    if (!host::options().music) return MIDIERR_NODEVICE;
    if (!winmm::mixer::open_device() || !winmm::fluidsynth.available()) return MIDIERR_NODEVICE;
    MidiOutDevice* device = create_device();
    if (!device) return MIDIERR_NODEVICE;
    start_builder(device);
    devices().open = device;
    *phmo = reinterpret_cast<HMIDIOUT>(device);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutShortMsg(HMIDIOUT hmo, DWORD dwMsg) {
    std::lock_guard lock(devices().mutex);
    if (!device_of(hmo)) return MMSYSERR_INVALHANDLE;
    send(dwMsg);
    if ((dwMsg & 0x80) == 0 || (dwMsg & 0xF0) == 0xF0) return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutReset(HMIDIOUT hmo) {
    std::lock_guard lock(devices().mutex);
    if (!device_of(hmo)) return MMSYSERR_INVALHANDLE;
    send(winmm::MusicStream::reset_message);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutClose(HMIDIOUT hmo) {
    std::lock_guard lock(devices().mutex);
    MidiOutDevice* device = device_of(hmo);
    if (!device) return MMSYSERR_INVALHANDLE;
    if (device->builder.joinable()) device->builder.join();
    winmm::mixer::detach_synth();
    destroy(device);
    devices().open = nullptr;
    return MMSYSERR_NOERROR;
}
