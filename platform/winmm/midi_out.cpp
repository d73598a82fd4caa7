// Implements: midiOutOpen (device 0 or MIDI_MAPPER, no callback), midiOutShortMsg (the
// seven channel messages), midiOutReset (sustain pedal up and all notes off on every
// channel) and midiOutClose, over a FluidSynth synthesiser with the system's General MIDI
// SoundFont, mixed into the layer's audio output. One device can be open at a time. No SoundFont, no
// synthesiser, or music switched off in the host options: midiOutOpen fails with MIDIERR_NODEVICE.
#include <fluidsynth.h>

#include <array>
#include <mutex>
#include <sys/stat.h>

#include "host/host.h"
#include "win32.h"
#include "winmm/mixer.h"
#include "winmm/timer.h"

namespace {

constexpr std::array soundfonts = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};
constexpr double synth_gain = 0.5;  // the music peaks near 0.12, under the effects
constexpr uint32_t reset_record = 0xFFFFFFFF;
constexpr int sustain_pedal = 64;

struct MidiOutDevice {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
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

bool exists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

void quiet_log(int, const char*, void*) {}

MidiOutDevice* create_device() {
    // FluidSynth's warnings (missing presets and the like) are not ours to print.
    fluid_set_log_function(FLUID_WARN, quiet_log, nullptr);
    fluid_set_log_function(FLUID_INFO, quiet_log, nullptr);
    fluid_set_log_function(FLUID_DBG, quiet_log, nullptr);
    auto* device = new MidiOutDevice;
    device->settings = new_fluid_settings();
    if (device->settings) {
        fluid_settings_setnum(device->settings, "synth.sample-rate", winmm::mixer::sample_rate);
        fluid_settings_setnum(device->settings, "synth.gain", synth_gain);
        fluid_settings_setint(device->settings, "synth.dynamic-sample-loading", 1);
        device->synth = new_fluid_synth(device->settings);
    }
    bool loaded = false;
    for (const char* path : soundfonts) {
        if (device->synth && exists(path) && fluid_synth_sfload(device->synth, path, 1) != FLUID_FAILED) {
            loaded = true;
            break;
        }
    }
    if (loaded) return device;
    if (device->synth) delete_fluid_synth(device->synth);
    if (device->settings) delete_fluid_settings(device->settings);
    delete device;
    return nullptr;
}

void record(uint32_t message) {
    host::record_midi(message, winmm::timer_callback_due_time().value_or(timeGetTime()));
}

void send(fluid_synth_t* synth, DWORD message) {
    int status = message & 0xFF, channel = status & 0x0F;
    int first = (message >> 8) & 0x7F, second = (message >> 16) & 0x7F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, first); break;
    case 0x90: fluid_synth_noteon(synth, channel, first, second); break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, first, second); break;
    case 0xB0: fluid_synth_cc(synth, channel, first, second); break;
    case 0xC0: fluid_synth_program_change(synth, channel, first); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, first); break;
    case 0xE0: fluid_synth_pitch_bend(synth, channel, first | second << 7); break;
    }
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
    MidiOutDevice* device = create_device();
    if (!device) return MIDIERR_NODEVICE;
    winmm::mixer::open_device();
    winmm::mixer::attach_synth(device->synth);
    devices().open = device;
    *phmo = reinterpret_cast<HMIDIOUT>(device);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutShortMsg(HMIDIOUT hmo, DWORD dwMsg) {
    std::lock_guard lock(devices().mutex);
    MidiOutDevice* device = device_of(hmo);
    if (!device) return MMSYSERR_INVALHANDLE;
    record(dwMsg);
    if ((dwMsg & 0x80) == 0 || (dwMsg & 0xF0) == 0xF0) return MMSYSERR_INVALPARAM;
    send(device->synth, dwMsg);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutReset(HMIDIOUT hmo) {
    std::lock_guard lock(devices().mutex);
    MidiOutDevice* device = device_of(hmo);
    if (!device) return MMSYSERR_INVALHANDLE;
    record(reset_record);
    // The sustain pedal goes up first: a held pedal would keep the released notes sounding.
    for (int channel = 0; channel < 16; ++channel) {
        fluid_synth_cc(device->synth, channel, sustain_pedal, 0);
        fluid_synth_all_notes_off(device->synth, channel);
    }
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI midiOutClose(HMIDIOUT hmo) {
    std::lock_guard lock(devices().mutex);
    MidiOutDevice* device = device_of(hmo);
    if (!device) return MMSYSERR_INVALHANDLE;
    winmm::mixer::attach_synth(nullptr);
    delete_fluid_synth(device->synth);
    delete_fluid_settings(device->settings);
    delete device;
    devices().open = nullptr;
    return MMSYSERR_NOERROR;
}
