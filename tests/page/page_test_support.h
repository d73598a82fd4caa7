// Helpers of the page tests: a scratch working directory, the page buffers with a blank
// 660 x 460 page, page-point access to lpDib, and what the headless host recorded
// (message boxes, sounds) in terms the page tests compare.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "win32.h"

// Runs a test in a fresh directory under /tmp and goes back afterwards.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    const std::filesystem::path& Path() const { return directory; }

private:
    std::filesystem::path directory, previous;
};

// Starts the platform for a test process once: the host, hInst, the palette and the
// three page buffers.
void StartPageProgram();

// pageInfo and pageFileHeader describe an 8-bit 660 x 460 page; every pixel is value.
void MakeUniformPage(BYTE value);
int PageOffset(int x, int y);  // of page point (x, y), y downward, in lpDib
BYTE& PixelAt(int x, int y);

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags;
};
std::vector<ShownBox> TakeShownMessageBoxes();  // the boxes since the last call
void AnswerMessageBoxes(const std::vector<int>& answers);

// A sound call: the number of the effect played (0 when PlaySoundA was given no sound)
// and whether it loops.
struct SoundCall {
    int sound;
    bool looped;
    bool operator==(const SoundCall&) const = default;
};
std::vector<SoundCall> TakeSoundCalls();  // the calls since the last call

// The main window of a page test: a full-screen window in hwndMain whose procedure,
// while it runs, handles one message of its own after the other and calls the step
// function for each. The fill and the clear handle one message per point or frame, so
// the step function runs after each of them. It also watches one screen pixel of the
// page area to tell when the page has been drawn since the previous step.
class SteppingWindow {
public:
    SteppingWindow();
    ~SteppingWindow();
    // Runs operation with the stepping on; step(n) is called for the n-th message.
    void Run(const std::function<void()>& operation, const std::function<void(int)>& step);
    int Steps() const { return steps; }
    bool DrawnSinceLastLook();  // the page was drawn on the screen since the last look

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    static void DispatchAll();
    int steps = 0;
    bool stepping = false;
    std::function<void(int)> onStep;
};
