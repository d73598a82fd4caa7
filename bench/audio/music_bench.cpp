// Sound on the headless host, heard as a sound card hears it (the real-time capture):
// - the song of the program played by its sequencer for 20 s: CPU and wakeups of the
//   timer thread and of the audio thread, the mixer's late messages and resyncs, and the
//   note-ons' due times against the file's own note times;
// - the timing error of notes sent from a 1 ms timer, measured in the rendered samples;
// - an 8 kHz tone at 22050 Hz through the effect path: its strongest image;
// - the steps at the start and stop of a loop and at the music's close;
// - the levels of the music and of the effects, and the peak of both together.
// Prints figures; asserts nothing. Run from anywhere: the data come from the source tree.
#include <dirent.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/midi_file.h"
#include "audio/midi_player.h"
#include "headless.h"
#include "win32.h"
#include "winmm/mixer.h"



namespace {

using namespace std::chrono_literals;
// Measures the sound path in five sections that main runs one after another, since they share one
// audio output. The song, timing and combined sections play in real time with the capture on; the
// two effect sections pull samples on demand through render. Both routes yield interleaved stereo
// floats, which the helpers reduce to one channel, a level, a power at one frequency or a largest
// step. For the song, the messages recorded during playback are also matched against note times
// worked out from the file by file_notes.
constexpr int rate = 48000;

// Static storage starts it zeroed: no device, no song, not playing. Two sections use it, and each
// opens and closes it.
MidiPlayer player;  // the program's own, with the program's song

// Totals since the thread began; the cost of a span is the difference between two readings.
struct ThreadTimes {
    double cpu_s = 0;
    long switches = 0;
};

// CPU time and context switches of this process's thread named `name`.
ThreadTimes thread_times(const std::string& name) {
    ThreadTimes t;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks)) {
        std::string dir = std::string("/proc/self/task/") + entry->d_name;
        std::ifstream comm(dir + "/comm");
        std::string thread;
        // Threads that share the name are added together.
        if (!std::getline(comm, thread) || thread != name) continue;
        std::ifstream schedstat(dir + "/schedstat");
        double ns = 0;
        // The first field of schedstat is the time spent on the CPU, in nanoseconds.
        schedstat >> ns;
        t.cpu_s += ns / 1e9;
        std::ifstream status(dir + "/status");
        std::string line;
        while (std::getline(status, line)) {
            // The text matches both the voluntary_ctxt_switches and the nonvoluntary_ctxt_switches
            // line, so their counts are summed.
            if (line.find("ctxt_switches:") != std::string::npos) t.switches += std::stol(line.substr(line.find(':') + 1));
        }
    }
    closedir(tasks);
    return t;
}

// Takes the even entries, so an index in the result counts frames and not floats.
std::vector<float> left_of(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

// An amplitude of 1 is 0 dB and 0.5 is about -6 dB. The floor keeps silence at -240 dB instead of
// minus infinity.
double dbfs(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-12)); }

struct Level {
    double rms_db, peak_db;
};
Level level_of(const std::vector<float>& stereo) {
    double sum = 0, peak = 0;
    for (float v : stereo) sum += double(v) * v, peak = std::max(peak, double(std::fabs(v)));
    // The mean square is a power, hence 10 and not 20 times the logarithm; its floor of 1e-24
    // matches the -240 dB of dbfs.
    return {10 * std::log10(std::max(sum / double(stereo.size()), 1e-24)), dbfs(peak)};
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct FileNote {
    // Packed as for midiOutShortMsg: status in the low byte, then key, then velocity. This lets it
    // be compared directly with a recorded message.
    uint32_t message;
    double ms;
};

// The note-ons of the song with their times in the file (ticks through its tempo map).
std::vector<FileNote> file_notes(const std::string& path) {
    MidiSong song = {};
    // A file that does not load gives no notes, and largest_schedule_error then returns -1.
    if (LoadMidiFile(path.c_str(), &song)) return {};
    struct Event {
        long tick;
        int track;
        uint32_t message;  // 0: a tempo change to `tempo`
        int tempo;
    };
    std::vector<Event> events;
    for (int t = 0; t < song.trackCount; ++t) {
        const BYTE* p = song.tracks[t].data;
        const BYTE* end = p + song.tracks[t].length;
        // Delta-times count within their own track, so each track starts again from tick 0 and the
        // tracks are merged by sorting afterwards.
        long tick = 0;
        int status = 0;
        while (p < end) {
            tick += ReadVarLen(&p, end);
            int first = ReadTrackByte(&p, end);
            if (first == 0xFF) {
                int type = ReadTrackByte(&p, end);
                int32_t length = ReadVarLen(&p, end);
                // Peeks at the three tempo bytes without moving p, because the skip below passes
                // over them. 07 A1 20 is 500000 microseconds per quarter note.
                if (type == 0x51) events.push_back({tick, t, 0, p[0] << 16 | p[1] << 8 | p[2]});
                SkipTrackBytes(&p, end, uint32_t(length));
                if (type == 0x2F) break;
            } else if (first >= 0xF0) {
                SkipTrackBytes(&p, end, uint32_t(ReadVarLen(&p, end)));
            } else {
                int data1 = first;
                if (first >= 0x80) status = first, data1 = ReadTrackByte(&p, end);
                int data2 = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 0 : ReadTrackByte(&p, end);
                // A note-on with velocity 0 acts as a note-off and is left out, as it is from the
                // recorded notes.
                if ((status & 0xF0) == 0x90 && data2 > 0) events.push_back({tick, t, uint32_t(status | data1 << 8 | data2 << 16), 0});
            }
        }
    }
    FreeMidiSong(&song);
    // The stable sort keeps events of one tick in track order, so the last of several tempo
    // changes on a tick is the one that stays in force.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
    std::vector<FileNote> notes;
    double ms = 0, tempo = MIDI_DEFAULT_TEMPO;
    long last = 0;
    for (const Event& e : events) {
        // Charges the ticks since the previous event at the tempo in force until now, before a
        // tempo event changes it. At 500000 and 480 ticks per quarter note, 240 ticks add 250 ms.
        ms += double(e.tick - last) * tempo / 1000.0 / song.division;
        last = e.tick;
        if (e.message) notes.push_back({e.message, ms});
        else tempo = e.tempo;
    }
    return notes;
}

// The largest distance, over the recorded note-ons, from the file's time of the same
// note (the nearest of that message), both taken from the first note-on.
double largest_schedule_error(const std::vector<headless::MidiRecord>& records, const std::vector<FileNote>& notes) {
    std::vector<headless::MidiRecord> ons;
    for (const auto& r : records) {
        if ((r.message & 0xF0) == 0x90 && (r.message >> 16 & 0x7F)) ons.push_back(r);
    }
    // -1 marks that there was nothing to compare; a real difference is never negative.
    if (ons.empty() || notes.empty()) return -1;
    double worst = 0;
    for (const auto& r : ons) {
        // Taking both times from their first note removes the delay between the start of playback
        // and the first sound.
        double heard = double(r.time_ms - ons[0].time_ms), nearest = 1e9;
        for (const FileNote& n : notes) {
            // The same message occurs many times in a song, so the closest occurrence counts as
            // its match. A message the file does not contain leaves 1e9, which stands out in the
            // result.
            if (n.message == r.message) nearest = std::min(nearest, std::fabs(n.ms - notes[0].ms - heard));
        }
        worst = std::max(worst, nearest);
    }
    return worst;
}

void song_for_20_seconds() {
    std::string song = std::string(MELLOWTINT_SOURCE_DIR) + "/data/mellowtint.mid";
    player.Open();
    headless::capture_audio(true);
    // Cleared after Open and before Play, so that the records begin with the song.
    headless::clear_audio_records();
    player.Play(song.c_str());
    // Lets playback settle for a second, so that loading and starting the song stay out of the 20
    // s measured.
    std::this_thread::sleep_for(1s);
    auto stats0 = winmm::mixer::music_stats();
    ThreadTimes timer0 = thread_times("mm-timer"), audio0 = thread_times("audio-capture");
    std::this_thread::sleep_for(20s);
    ThreadTimes timer1 = thread_times("mm-timer"), audio1 = thread_times("audio-capture");
    auto stats1 = winmm::mixer::music_stats();
    // Copied before Close, while the second copy is taken after it. The second begins with the
    // same samples, so the length of the first shows where the close starts.
    auto music = headless::captured_audio();
    auto records = headless::recorded_midi();
    player.Close();
    auto closing = headless::captured_audio();
    headless::capture_audio(false);
    std::printf("song, 20 s in real time:\n");
    std::printf("  timer thread  %.3f %% of a core, %.0f wakeups/s\n", 100 * (timer1.cpu_s - timer0.cpu_s) / 20,
                double(timer1.switches - timer0.switches) / 20);
    std::printf("  audio thread  %.3f %% of a core, %.0f wakeups/s (synthesiser, resampler, mixer)\n",
                100 * (audio1.cpu_s - audio0.cpu_s) / 20, double(audio1.switches - audio0.switches) / 20);
    std::printf("  note-ons against the file's note times: largest difference %.2f ms (the timer's period is 1 ms)\n",
                largest_schedule_error(records, file_notes(song)));
    std::printf("  late messages %llu, resyncs %llu\n", (unsigned long long)(stats1.late - stats0.late),
                (unsigned long long)(stats1.resyncs - stats0.resyncs));
    // rate * 2 floats are one second of stereo, which leaves the start of the song out of the
    // level.
    Level level = level_of(std::vector<float>(music.begin() + rate * 2, music.end()));
    std::printf("  music level   RMS %.1f dBFS, peak %.1f dBFS\n", level.rms_db, level.peak_db);
    // The largest step in the close's fade, against the music's own largest step.
    auto left = left_of(closing);
    float own = 0, at_close = 0;
    size_t end = left_of(music).size();
    for (size_t i = 1; i < left.size(); ++i) {
        // Steps before index end belong to the music and later ones to the close; the conditional
        // below picks which maximum to update.
        float step = std::fabs(left[i] - left[i - 1]);
        (i < end ? own : at_close) = std::max(i < end ? own : at_close, step);
    }
    std::printf("  close (Quit)  largest step %.4f, the music's own %.4f, last sample %.6f\n", at_close, own,
                left.empty() ? 0.0f : left.back());
}

// Timing: isolated notes from a 1 ms timer at known periods, found in the capture.
struct Notes {
    HMIDIOUT device;
    // The timer periods, counted from 1, at which a note starts. They must be in ascending order,
    // since the last one decides when the timer stops.
    std::vector<int> periods;
    // Atomic because the timer thread advances it while timing_error polls it.
    std::atomic<int> period{0};
};

// Counts its own calls as the clock. Each listed period starts key 0x48 on channel 0 at full
// velocity and releases it 30 periods later; after the last release the timer stops itself.
void CALLBACK play_notes(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* notes = reinterpret_cast<Notes*>(user);
    int now = ++notes->period;
    for (int start : notes->periods) {
        if (now == start) midiOutShortMsg(notes->device, 0x7F4890);
        if (now == start + 30) midiOutShortMsg(notes->device, 0x004880);
    }
    if (now == notes->periods.back() + 30) timeKillEvent(id);
}

// Slides the 10 ms of samples at model over the positions within 5 ms of expected and returns the
// one with the smallest sum of squared differences. It can therefore never report an error above 5
// ms. The earliest position wins a tie.
long least_difference(const std::vector<float>& left, long model, long expected) {
    long best = -1;
    double least = 1e30;
    for (long at = expected - rate / 200; at <= expected + rate / 200; ++at) {
        double d2 = 0;
        for (long i = 0; i < rate / 100; ++i) {
            double d = double(left[size_t(model + i)]) - left[size_t(at + i)];
            d2 += d * d;
        }
        if (d2 < least) least = d2, best = at;
    }
    return best;
}

// Plays 40 equal notes and finds each in the capture by its likeness to the first, so errors are
// relative to that note and a constant delay does not show.
void timing_error() {
    HMIDIOUT device;
    if (midiOutOpen(&device, 0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return;
    midiOutShortMsg(device, 0x0000C0);
    Notes notes{device, {}};
    unsigned seed = 12345;
    for (int p = 20, k = 0; k < 40; ++k) {
        notes.periods.push_back(p);
        seed = seed * 1103515245 + 12345;
        // The next note starts 250 to 449 periods later. The gaps are uneven but, with the fixed
        // seed, the same on every run.
        p += 250 + int(seed >> 16) % 200;
    }
    headless::capture_audio(true);
    timeSetEvent(1, 0, play_notes, DWORD_PTR(&notes), TIME_PERIODIC);
    while (notes.period < notes.periods.back() + 30) std::this_thread::sleep_for(10ms);
    // The counter reaches its last value before the callback sends the final note-off, so this
    // wait lets that call finish and the note die away. The callback holds a pointer to the local
    // notes.
    std::this_thread::sleep_for(300ms);
    headless::capture_audio(false);
    midiOutClose(device);
    auto left = left_of(headless::captured_audio());
    float peak = 0;
    for (float v : left) peak = std::max(peak, std::fabs(v));
    long first = 0;
    while (first < long(left.size()) && std::fabs(left[size_t(first)]) < peak / 100) ++first;
    // The search stops at the first sample above 1 % of the peak, already inside the attack;
    // stepping back 1 ms (48 frames) takes in the onset.
    first -= rate / 1000;
    double worst = 0, sum = 0;
    for (size_t k = 1; k < notes.periods.size(); ++k) {
        // One period is 1 ms, so a note 250 periods after the first is expected 12000 frames after
        // it.
        long scheduled = long(notes.periods[k] - notes.periods[0]) * rate / 1000;
        // A shift of one frame is about 0.02 ms, the finest error that can be seen.
        double error = std::fabs(double(least_difference(left, first, first + scheduled) - first - scheduled)) * 1000 / rate;
        worst = std::max(worst, error);
        sum += error;
    }
    std::printf("timing of %zu notes from a 1 ms timer, in the rendered samples: mean error %.3f ms, worst %.3f ms\n",
                notes.periods.size(), sum / double(notes.periods.size() - 1), worst);
}

// The Goertzel recurrence: one pass over the samples gives the power near a single frequency. The
// result is not scaled to the length or the window, so only ratios between calls on equally long
// input mean anything.
double power_at(const std::vector<float>& x, double hertz) {
    const double w = 2 * M_PI * hertz / rate;
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double t = 2 * M_PI * double(i) / double(x.size() - 1);
        // A four-term Blackman-Harris window; its very low side lobes keep the strong tone from
        // leaking over weak images elsewhere in the spectrum.
        double window = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        double s = x[i] * window + 2 * std::cos(w) * s1 - s2;
        s2 = s1, s1 = s;
    }
    return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

// Builds a mono 16-bit PCM WAVE image in memory, in the form PlaySoundA takes with SND_MEMORY.
std::vector<uint8_t> wave16(int sample_rate, const std::vector<int>& samples) {
    std::vector<uint8_t> image;
    auto put = [&](uint32_t v, int bytes) {
        // Lowest byte first, as RIFF requires. A negative sample keeps its two's complement form:
        // -2 is written as FE FF.
        for (int i = 0; i < bytes; ++i) image.push_back(uint8_t(v >> (8 * i)));
    };
    image.insert(image.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, plus the samples.
    put(uint32_t(36 + 2 * samples.size()), 4);
    image.insert(image.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(uint32_t(sample_rate), 4), put(uint32_t(sample_rate * 2), 4), put(2, 2), put(16, 2);
    image.insert(image.end(), {'d', 'a', 't', 'a'});
    put(uint32_t(2 * samples.size()), 4);
    for (int s : samples) put(uint32_t(s), 2);
    return image;
}

// Pulls the given number of frames from the mixer without waiting for real time; a frame is two
// floats.
std::vector<float> render(int frames) {
    std::vector<float> out(2 * size_t(frames));
    headless::render_audio(out.data(), frames);
    return out;
}

void effect_path() {
    std::vector<int> tone;
    for (int i = 0; i < 22050; ++i) tone.push_back(int(std::lround(16000 * std::sin(2 * M_PI * 8000 * i / 22050.0))));
    auto image = wave16(22050, tone);
    PlaySoundA(reinterpret_cast<LPCSTR>(image.data()), nullptr, SND_ASYNC | SND_MEMORY);
    // Drops the first 0.1 s, so that the start of the tone does not spread over the spectrum. With
    // the 16384 frames that follow, about 0.44 s of the one-second tone is used.
    render(4800);
    auto heard = left_of(render(16384));
    double signal = power_at(heard, 8000), worst = 0, worst_at = 0;
    // Steps of 25 Hz are about as wide as the window's peak at this length. They also land on
    // 14050 Hz, where the first image of the tone falls (22050 - 8000).
    for (double hz = 50; hz < rate / 2; hz += 25) {
        // Leaves out the tone itself and its flanks.
        if (std::fabs(hz - 8000) < 100) continue;
        double p = power_at(heard, hz);
        if (p > worst) worst = p, worst_at = hz;
    }
    std::printf("8 kHz tone at 22050 Hz through the effects: strongest image %.1f dB (at %.0f Hz)\n",
                10 * std::log10(worst / signal), worst_at);
    // The sound plays from the local image, so it is stopped and its end rendered before that
    // memory goes.
    PlaySoundA(nullptr, nullptr, 0);
    render(4800);
}

void effects_of_the_program() {
    std::string folder = std::string(MELLOWTINT_SOURCE_DIR) + "/resources/sounds/";
    const char* names[] = {"fill_loop.wav", "clear_loop.wav"};
    for (const char* name : names) {
        auto image = read_file(folder + name);
        PlaySoundA(reinterpret_cast<LPCSTR>(image.data()), nullptr, SND_ASYNC | SND_MEMORY | SND_LOOP);
        auto start = left_of(render(rate / 2));
        PlaySoundA(nullptr, nullptr, 0);
        auto stop = left_of(render(rate / 100));
        // The first sample is a step up from silence, and the first one after the stop is compared
        // with the last one before it, so neither join is missed.
        float own = 0, at_start = std::fabs(start[0]), at_stop = std::fabs(stop[0] - start.back());
        // The first 200 frames, about 4 ms, count as the start and the rest as the loop's own
        // movement, which gives the scale for judging the other two.
        for (size_t i = 1; i < start.size(); ++i) (i < 200 ? at_start : own) = std::max(i < 200 ? at_start : own, std::fabs(start[i] - start[i - 1]));
        for (size_t i = 1; i < stop.size(); ++i) at_stop = std::max(at_stop, std::fabs(stop[i] - stop[i - 1]));
        std::printf("%-15s steps: start %.4f, stop %.4f, the loop's own %.4f\n", name, at_start, at_stop, own);
    }
    // Levels of every effect as mixed, and the loudest one over the song.
    double rms_sum = 0;
    int count = 0;
    double peak = -200;
    DIR* dir = opendir(folder.c_str());
    // All the images stay loaded until the function ends, so a sound that is being replaced still
    // has its memory.
    std::vector<std::vector<uint8_t>> images;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".wav" || name.find("loop") != std::string::npos) continue;
        images.push_back(read_file(folder + name));
    }
    closedir(dir);
    for (auto& image : images) {
        PlaySoundA(reinterpret_cast<LPCSTR>(image.data()), nullptr, SND_ASYNC | SND_MEMORY);
        auto out = render(rate / 2);
        // The first 38400 floats, 0.4 s of the 0.5 s rendered. A sound shorter than that has its
        // silence averaged in, which lowers its RMS.
        Level l = level_of(std::vector<float>(out.begin(), out.begin() + rate / 2 * 2 * 4 / 5));
        // Averages the decibel values and not the powers, so a single loud effect does not
        // dominate the mean.
        rms_sum += l.rms_db, peak = std::max(peak, l.peak_db), ++count;
    }
    std::printf("effects (%d one-shot sounds) as mixed: mean RMS %.1f dBFS, highest peak %.1f dBFS\n", count,
                rms_sum / count, peak);
}

void music_and_effects_together() {
    std::string song = std::string(MELLOWTINT_SOURCE_DIR) + "/data/mellowtint.mid";
    std::string folder = std::string(MELLOWTINT_SOURCE_DIR) + "/resources/sounds/";
    auto loud = read_file(folder + "clear.wav");  // the effect with the highest peak
    player.Open();
    headless::capture_audio(true);
    player.Play(song.c_str());
    for (int i = 0; i < 40; ++i) {
        // Each call replaces the effect before it, so one effect at a time is added to the music.
        // 40 rounds of 437 ms last about 17.5 s.
        PlaySoundA(reinterpret_cast<LPCSTR>(loud.data()), nullptr, SND_ASYNC | SND_MEMORY);
        std::this_thread::sleep_for(437ms);
    }
    player.Close();
    headless::capture_audio(false);
    Level l = level_of(headless::captured_audio());
    std::printf("music with the loudest effect every 0.44 s for 17 s: peak %.1f dBFS\n", l.peak_db);
}

}  // namespace

int main() {
    headless::reset();
    song_for_20_seconds();
    timing_error();
    effect_path();
    effects_of_the_program();
    music_and_effects_together();
}
