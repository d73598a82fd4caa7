// Helpers of the scenario tests.
#include "tests/scenarios/scenario_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "shell/app.h"
#include "ui/button_bar.h"
#include "win32.h"

ScenarioDirectory::ScenarioDirectory(const std::vector<std::string>& leaveOut)
{
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/mellowtint_scenario_XXXXXX";
    directory = mkdtemp(pattern);
    previous = std::filesystem::current_path();
    for (const auto& entry : std::filesystem::directory_iterator(resource_files::SourcePath("data"))) {
        std::string name = entry.path().filename().string();
        bool skipped = false;
        for (const std::string& left : leaveOut)
            skipped = skipped || left == name;
        if (!skipped)
            std::filesystem::copy_file(entry.path(), directory / name);
    }
    // Entered only after the copying, so a relative source path would still resolve against the
    // old directory.
    std::filesystem::current_path(directory);
}

ScenarioDirectory::~ScenarioDirectory()
{
    // Goes back first, so that the process does not stay in a directory that no longer exists.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
}

int RunMellowtint(std::vector<headless::Step> steps, const std::function<void()>& setUp)
{
    // The reset comes before the run and not after it: settings made by setUp survive, and tests
    // can still read recorded frames and boxes once this returns.
    headless::reset();
    if (setUp)
        setUp();
    host::start();
    headless::script(std::move(steps));
    int result = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    host::stop();
    return result;
}

std::vector<headless::Step> QuitSteps()
{
    return {[] { headless::type_char('q'); }, [] { headless::click(400, 567); }};
}

void ShowMessageBoxes()
{
    headless::draw_message_boxes(true);
}

headless::Step AnswerBox(int key)
{
    // Captured by value, because the step runs long after this call has returned.
    return [key] { headless::key(key); };
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

resource_files::Bitmap ResourcePicture(const std::string& name)
{
    // The script is read once per process; the picture itself is decoded again on each call.
    static const resource_files::ResourceScript script = resource_files::ReadResourceScript();
    auto entry = script.entries.find(name);
    if (entry == script.entries.end())
        return {};
    return resource_files::DecodeBitmap(resource_files::ReadFile(entry->second.file));
}

bool OnAButton(int x, int y)
{
    // Right and bottom edges are exclusive: a button at x 344, 96 wide, covers 344 to 439. A slot
    // without a window hides nothing, so the picture beneath it is compared.
    for (const ButtonSlot& slot : ButtonLayout)
        if (slot.hwnd != nullptr && x >= slot.x && x < slot.x + slot.width && y >= slot.y &&
            y < slot.y + slot.height)
            return true;
    return false;
}

int CountMismatches(const resource_files::Bitmap& picture, int sx, int sy, int x, int y, int w, int h,
                    bool includeButtons)
{
    // A picture too small for the request counts as wholly different, so a check for 0 fails
    // instead of reading outside it. With sx 70 and w 70 it must be at least 140 wide.
    if (picture.width < sx + w || picture.height < sy + h)
        return w * h;
    int mismatches = 0;
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            if ((includeButtons || !OnAButton(x + column, y + row)) &&
                headless::pixel(x + column, y + row) != PackRgb(picture.At(sx + column, sy + row)))
                ++mismatches;
    return mismatches;
}

int CountTileMismatches(const resource_files::Bitmap& tile, int originX, int originY, int x, int y, int w, int h)
{
    if (tile.width != 8 || tile.height != 8)
        return w * h;
    int mismatches = 0;
    // The origin must not lie right of or below the rectangle's corner, as % would give a negative
    // index. With originX 576, px 579 takes tile column 3.
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (headless::pixel(px, py) != PackRgb(tile.At((px - originX) % 8, (py - originY) % 8)))
                ++mismatches;
    return mismatches;
}

void SaveFrameOnFailure(const std::string& name)
{
    // Sees only failures recorded so far in the running test, so call it after the checks.
    if (::testing::Test::HasFailure())
        headless::write_frame("/tmp/" + name + ".ppm");
}
