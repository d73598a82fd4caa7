// Support for the dialog scenarios: a scratch working directory holding the supplied
// pages, the program run on the headless host, and the dialogs' pictures as pixels to
// compare with what the framebuffer shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "headless.h"
#include "win32.h"

// 0x00RRGGBB pixels of one or more bitmap resources drawn over each other.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Layer {
    const char* name;
    int x, y;
};

// Composes the named bitmap resources of the program, each at its place, on a black
// surface of the given size (the size of the first layer when 0).
Picture ComposePictures(const std::vector<Layer>& layers, int width = 0, int height = 0);

struct Area {
    int x, y, width, height;  // inside the picture
};

// The pixels of `area` that the framebuffer, with the picture's origin at (left, top),
// shows differently from the picture.
int Mismatches(const Picture& picture, int left, int top, const Area& area);
// The whole picture.
int Mismatches(const Picture& picture, int left, int top);

// The darkest channel sum (r + g + b) inside a screen rectangle.
int DarkestIn(int x, int y, int width, int height);

// Makes a scratch working directory with the six supplied pages, changes into it and
// resets the headless host; the destructor goes back and removes the directory.
class ScratchProgram {
public:
    ScratchProgram();
    ~ScratchProgram();
    ScratchProgram(const ScratchProgram&) = delete;
    ScratchProgram& operator=(const ScratchProgram&) = delete;

    // Runs WinMain with the script; returns its exit code.
    int Run(std::vector<headless::Step> steps);
    const std::string& Directory() const { return directory; }
    // Writes the current frame beside the test binary for a person to look at.
    static void SaveFrame(const std::string& name);

private:
    std::string directory, previous;
};

// Steps that get from the intro screen to the colouring screen.
std::vector<headless::Step> LeaveIntroSteps();
// Appends steps to a script.
void Append(std::vector<headless::Step>& script, const std::vector<headless::Step>& more);

// The top-level window under a screen point (a dialog, or the main window).
HWND TopWindowAt(int x, int y);
