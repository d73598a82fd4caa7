// Support for the dialog scenarios (see dialog_screen.h).
#include "dialog_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "shell/app.h"
#include "win32.h"

namespace fs = std::filesystem;

// Runs the program on the headless host from a scratch directory and compares its framebuffer with
// pictures built from its own bitmap resources. ComposePictures draws layers in order, later ones
// covering earlier ones, and Mismatches counts the pixels that differ on screen. Both sides must
// use 0x00RRGGBB, so the red and blue of each COLORREF are swapped here.
static uint32_t FromColorref(COLORREF c)
{
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

static void DrawLayer(Picture& picture, const Layer& layer)
{
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), layer.name);
    // Records a failure without ending the test; the picture is composed without this layer.
    if (bitmap == NULL) {
        ADD_FAILURE() << "no bitmap resource " << layer.name;
        return;
    }
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    // Without a size given by the caller, the first layer that loads sets it; later layers are
    // clipped to it.
    if (picture.width == 0) {
        picture.width = info.bmWidth;
        picture.height = info.bmHeight;
        picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);
    }
    HDC dc = CreateCompatibleDC(NULL);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < info.bmHeight; y++) {
        for (int x = 0; x < info.bmWidth; x++) {
            const int px = layer.x + x, py = layer.y + y;
            if (px < picture.width && py < picture.height)
                picture.pixels[static_cast<size_t>(py) * picture.width + px] = FromColorref(GetPixel(dc, x, y));
        }
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

Picture ComposePictures(const std::vector<Layer>& layers, int width, int height)
{
    Picture picture;
    if (width > 0) {
        picture.width = width;
        picture.height = height;
        picture.pixels.assign(static_cast<size_t>(width) * height, 0);
    }
    for (const Layer& layer : layers)
        DrawLayer(picture, layer);
    return picture;
}

int Mismatches(const Picture& picture, int left, int top, const Area& area)
{
    int count = 0;
    for (int y = area.y; y < area.y + area.height; y++)
        for (int x = area.x; x < area.x + area.width; x++)
            count += headless::pixel(left + x, top + y) != picture.At(x, y);
    return count;
}

int Mismatches(const Picture& picture, int left, int top)
{
    return Mismatches(picture, left, top, {0, 0, picture.width, picture.height});
}

int DarkestIn(int x, int y, int width, int height)
{
    // Starts at the sum for white, 765, which is also the result for an empty rectangle.
    int darkest = 3 * 255;
    for (int j = y; j < y + height; j++) {
        for (int i = x; i < x + width; i++) {
            const uint32_t p = headless::pixel(i, j);
            darkest = std::min(darkest, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
        }
    }
    return darkest;
}

ScratchProgram::ScratchProgram()
{
    char pattern[] = "/tmp/mellowtint_dialogs_XXXXXX";
    directory = mkdtemp(pattern);
    // Saved before the directory changes, because the destructor needs it to go back.
    previous = fs::current_path();
    for (const char* page : {"bones.col", "duck.col", "parrots.col", "pig.col", "spider.col", "buy_me.col"})
        fs::copy_file(fs::path(MELLOWTINT_DATA_DIR) / page, fs::path(directory) / page);
    fs::current_path(directory);
    headless::reset();
}

ScratchProgram::~ScratchProgram()
{
    // Leaves the scratch directory before deleting it, so the process is not left in a directory
    // that no longer exists.
    fs::current_path(previous);
    fs::remove_all(directory);
}

int ScratchProgram::Run(std::vector<headless::Step> steps)
{
    // The script has to be in place before WinMain, which returns only when the program ends.
    headless::script(std::move(steps));
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
}

void ScratchProgram::SaveFrame(const std::string& name)
{
    headless::write_frame((fs::path(MELLOWTINT_FRAME_DIR) / (name + ".ppm")).string());
}

std::vector<headless::Step> LeaveIntroSteps()
{
    return {
        headless::pause(50),
        [] { headless::click(344 + 48, 420 + 23); },  // the intro's OK button
        headless::pause(150),
    };
}

void Append(std::vector<headless::Step>& script, const std::vector<headless::Step>& more)
{
    // The two vectors must be different objects, since inserting a vector's own range into itself
    // is not allowed.
    script.insert(script.end(), more.begin(), more.end());
}

HWND TopWindowAt(int x, int y)
{
    HWND hwnd = WindowFromPoint(POINT{x, y});
    // The style is tested before each step up because GetParent returns the owner of an owned
    // pop-up. Climbing on regardless would turn a dialog into its main window.
    while (hwnd != NULL && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD))
        hwnd = GetParent(hwnd);
    return hwnd;
}
