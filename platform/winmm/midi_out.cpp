// Implements: midiOutOpen (device 0 or MIDI_MAPPER, no callback), midiOutShortMsg (the
// seven channel messages), midiOutReset (every pedal up: sustain, sostenuto and soft,
// and all notes off on every channel) and midiOutClose, over a FluidSynth synthesiser
// with a General MIDI SoundFont (synthesizer.h: usually built ahead at start-up), mixed
// into the layer's audio output. One device can be open at a time. No audio device, music
// switched off in the host options, no SoundFont, no synthesiser or no FluidSynth
// library: midiOutOpen fails with MIDIERR_NODEVICE. Messages and resets sent from a timer
// callback sound at the due time of its period; others when they are sent.
#include <chrono>
#include <mutex>

#include "host/host.h"
#include "win32.h"
#include "winmm/mixer.h"
#include "winmm/synthesizer.h"
#include "winmm/timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Never destroyed: the timer thread may still send during process exit.
struct Devices {
    std::mutex mutex;  // open/close against messages from other threads
    winmm::Synthesizer* open = nullptr;
};
Devices& devices() {
    static Devices* d = new Devices;
    return *d;
}

// The open device that hmo names, or null; the caller holds devices().mutex.
winmm::Synthesizer* device_of(HMIDIOUT hmo) {
    winmm::Synthesizer* device = devices().open;
    return device && hmo == reinterpret_cast<HMIDIOUT>(device) ? device : nullptr;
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
    if (!winmm::mixer::open_device()) return MIDIERR_NODEVICE;
    winmm::Synthesizer* device = winmm::take_synthesizer();
    if (!device) return MIDIERR_NODEVICE;
    winmm::mixer::attach_synth(device->synth);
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
    winmm::Synthesizer* device = device_of(hmo);
    if (!device) return MMSYSERR_INVALHANDLE;
    winmm::mixer::detach_synth();
    winmm::destroy_synthesizer(device);
    devices().open = nullptr;
    return MMSYSERR_NOERROR;
}
