// Helpers of the scenario tests, which run the whole program (WinMain) on the headless
// host: a scratch working directory seeded with the supplied pages, the run itself, the
// program's pictures read from the resource files, and framebuffer comparisons.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "tests/resources/resource_files.h"
#include "win32.h"

// A fresh working directory under /tmp holding the six supplied pages and the music,
// except the files named in leaveOut; the test runs in it and it is removed afterwards.
class ScenarioDirectory {
public:
    explicit ScenarioDirectory(const std::vector<std::string>& leaveOut = {});
    ~ScenarioDirectory();
    std::filesystem::path File(const std::string& name) const { return directory / name; }

private:
    std::filesystem::path directory, previous;
};

// Resets the headless host, runs `setUp` (host settings for the run), starts the host
// and runs WinMain with the script; returns the exit code. When the script has run out
// the host ends the program.
int RunMellowtint(std::vector<headless::Step> steps, const std::function<void()>& setUp = {});

// The steps that quit through the Q key and the button of the ending screen.
std::vector<headless::Step> QuitSteps();

// For the setUp of a run: message boxes are shown for real, as on the screen, with their
// own message loop and the keyboard focus; the script answers each (AnswerBox, a click).
void ShowMessageBoxes();
// A step that answers the open box with a key: Enter for the button that has the focus
// (the default one), Escape for Cancel.
headless::Step AnswerBox(int key = VK_RETURN);

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);

// A bitmap resource of the program, by its name in the resource script.
resource_files::Bitmap ResourcePicture(const std::string& name);

inline uint32_t PackRgb(const resource_files::Rgb& c)
{
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// True when (x, y) lies on one of the main window's buttons that exist now.
bool OnAButton(int x, int y);

// Counts the pixels of the framebuffer rectangle (x, y, w, h) that differ from the
// picture's pixels starting at (sx, sy); pixels on a button are not compared unless
// includeButtons is set.
int CountMismatches(const resource_files::Bitmap& picture, int sx, int sy, int x, int y, int w, int h,
                    bool includeButtons = false);
// Counts the pixels of the rectangle that differ from the 8 x 8 tile repeated from
// (originX, originY).
int CountTileMismatches(const resource_files::Bitmap& tile, int originX, int originY, int x, int y, int w, int h);

// Screen pixel of a page point on the colouring screen.
inline uint32_t PagePixel(int px, int py)
{
    return headless::pixel(70 + px, 70 + py);
}

// Keeps the last frame for a person to look at when a test fails.
void SaveFrameOnFailure(const std::string& name);
