/*
 * Chooses a SoundFont in two stages, so that the costly load is tried only on plausible files.
 * find_soundfonts gathers paths in order of preference and keeps those whose first bytes look
 * right; load_soundfont then takes that list and stops at the first font that loads and has the
 * wanted preset. Both stages report a rejected file only if the environment variable named it, and
 * share one notice for finding nothing.
 */
#include "winmm/soundfont.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/diagnostics.h"

namespace winmm {
namespace {

namespace fs = std::filesystem;

constexpr const char* environment_variable = "MELLOWTINT_SOUNDFONT";
constexpr const char* preferred = "TimGM6mb.sf2";
const char* const system_folders[] = {"/usr/share/soundfonts", "/usr/share/sounds/sf2", "/usr/share/sounds/sf3"};

// A non-empty XDG_DATA_HOME wins over HOME. With neither set the result is empty, which fonts_in
// turns into an empty list.
std::string user_folder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/soundfonts";
    const char* home = std::getenv("HOME");
    return home ? std::string(home) + "/.local/share/soundfonts" : std::string();
}

// The SoundFonts of a folder, by name.
std::vector<std::string> fonts_in(const std::string& folder) {
    std::vector<std::string> fonts;
    std::error_code error;
    // With an error code, a folder that is missing or unreadable gives an end iterator instead of
    // throwing, so the loop is skipped.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        if ((extension == ".sf2" || extension == ".sf3") && entry.is_regular_file(error)) fonts.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the same font win on every run.
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

// The order of the pushes is the order of preference. A path may occur twice, since the last loop
// finds the preferred font again; the repeat is only reached if its first try failed.
std::vector<std::string> candidates(fluid_settings_t* settings) {
    std::vector<std::string> paths;
    if (const char* chosen = std::getenv(environment_variable); chosen && *chosen) paths.push_back(chosen);
    for (const std::string& font : fonts_in(user_folder())) paths.push_back(font);
    for (const char* folder : system_folders) paths.push_back(std::string(folder) + "/" + preferred);
    char* fluid_default = nullptr;
    // FluidSynth hands over an allocated copy, which must go back through fluid_free once the
    // vector has its own string.
    if (fluid_settings_dupstr(settings, "synth.default-soundfont", &fluid_default) == FLUID_OK && fluid_default) {
        paths.push_back(fluid_default);
        fluid_free(fluid_default);
    }
    for (const char* folder : system_folders) {
        for (const std::string& font : fonts_in(folder)) paths.push_back(font);
    }
    return paths;
}

// Whether path is a file that begins as a SoundFont does (RIFF, form "sfbk"; .sf3 too):
// a file named by mistake is turned down before the device opens, not found out later
// by the synthesiser's builder.
bool looks_like_soundfont(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    char head[12] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(head, sizeof head);
    // Bytes 4 to 7 hold the RIFF size and are not compared. A file shorter than 12 bytes fails the
    // read, so file is false.
    return file && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "sfbk", 4) == 0;
}

// Loads path when it is a SoundFont with a General MIDI piano (bank 0, program 0).
bool load(fluid_synth_t* synth, const std::string& path) {
    // The 1 makes FluidSynth reassign the channels' presets, here to the new font and, in the
    // unload below, away from a rejected one, so that it leaves nothing behind for the next
    // candidate.
    int id = fluid_synth_sfload(synth, path.c_str(), 1);
    if (id == FLUID_FAILED) return false;
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth, id);
    if (font && fluid_sfont_get_preset(font, 0, 0)) return true;
    fluid_synth_sfunload(synth, id, 1);
    return false;
}

void report_if_chosen(const std::string& path) {
    const char* chosen = std::getenv(environment_variable);
    if (chosen && path == chosen)
        kernel::log_line(std::string("music: ") + environment_variable + " names no General MIDI SoundFont: " + path,
                         kernel::Also::Stderr);
}

void report_none() {
    static std::atomic<bool> told{false};
    // exchange lets one caller through even if threads race, so an empty search followed by a load
    // of its empty list logs once.
    if (told.exchange(true)) return;
    kernel::log_line(std::string("music is off: no General MIDI SoundFont found (install timgm6mb-soundfont or fluid-soundfont-gm, or name a .sf2 or .sf3 file in ") +
                         environment_variable + ")",
                     kernel::Also::Stderr);
}

}  // namespace

std::vector<std::string> find_soundfonts(fluid_settings_t* settings) {
    std::vector<std::string> fonts;
    for (const std::string& path : candidates(settings)) {
        if (looks_like_soundfont(path)) fonts.push_back(path);
        else report_if_chosen(path);
    }
    if (fonts.empty()) report_none();
    return fonts;
}

bool load_soundfont(fluid_synth_t* synth, const std::vector<std::string>& fonts) {
    static std::atomic<bool> named{false};
    for (const std::string& path : fonts) {
        // Started afresh for each font, so the logged time leaves out earlier candidates that
        // failed.
        auto start = std::chrono::steady_clock::now();
        if (load(synth, path)) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            // Named on stderr at the first load, so that whoever starts the program sees which.
            kernel::log_line("music: SoundFont " + path + " (loaded in " + std::to_string(ms.count()) + " ms)",
                             named.exchange(true) ? kernel::Also::Nothing : kernel::Also::Stderr);
            return true;
        }
        report_if_chosen(path);
    }
    report_none();
    return false;
}

}  // namespace winmm
