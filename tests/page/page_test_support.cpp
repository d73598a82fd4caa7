// Helpers of the page tests and benchmarks: scratch directory, page set-up, the stepping
// main window, and the headless host's records of message boxes and sounds.
#include "tests/page/page_test_support.h"

#include <stdlib.h>

#include <cstring>

#include "audio/effects.h"
#include "headless.h"
#include "page/page_buffers.h"
#include "page/palette.h"
#include "shell/app.h"

namespace {

// Builds the page state that tests start from, runs an operation with a callback between its
// messages, and turns the headless host's records into plain values. StartPageProgram has to come
// first, because MakeUniformPage and PixelAt write through lpDib. MakeUniformPage also sets the
// dimensions that PageOffset reads. SteppingWindow publishes itself in current, where its static
// procedure finds it, and its window in hwndMain, so one instance can be in use at a time.
constexpr UINT UM_STEP = WM_USER + 517;  // clear of the program's own private messages
constexpr int CANARY_X = 70;  // the screen pixel of the page's top-left corner
constexpr int CANARY_Y = 70;
constexpr COLORREF CANARY = RGB(1, 2, 3);  // no palette colour

// Index of the first box not yet handed out; the host's list is only read here, so this count is
// what separates one call from the next.
size_t boxesSeen;

}  // namespace

ScratchDirectory::ScratchDirectory()
{
    char pattern[] = "/tmp/page_test_XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern has to be a writable array.
    directory = mkdtemp(pattern);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
}

ScratchDirectory::~ScratchDirectory()
{
    // Leave the directory before deleting it, so the process is not left with a removed working
    // directory.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
}

void StartPageProgram()
{
    // A non-null lpDib marks the start-up as done, which also keeps the exit handler from being
    // registered twice.
    if (lpDib)
        return;
    hInst = GetModuleHandleA(nullptr);
    SetUpPalette();
    AllocatePageBuffers();
    atexit(ReleasePageBuffers);  // as the program does at shutdown, before the heap goes
    LoadEffects(hInst);
}

void MakeUniformPage(BYTE value)
{
    pageFileHeader = BITMAPFILEHEADER{};
    pageFileHeader.bfType = 'C' | ('O' << 8);
    // 1064 is the 40-byte info header plus 256 colour entries of 4 bytes; 14 is the file header.
    pageFileHeader.bfSize = 14 + 1064 + PAGE_BYTES;
    pageFileHeader.bfOffBits = 14 + 1064;
    BITMAPINFOHEADER& info = pageInfo.bmiHeader;
    info = BITMAPINFOHEADER{};
    info.biSize = 40;
    info.biWidth = PAGE_WIDTH;
    info.biHeight = PAGE_HEIGHT;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biSizeImage = PAGE_BYTES;
    memset(lpDib, value, PAGE_BYTES);
}

int PageOffset(int x, int y)
{
    // Rows are stored bottom up: in a 660 x 460 page, point (0, 0) is at 459 * 660 = 302940 and
    // (0, 459) at 0. Nothing checks the range.
    return (pageInfo.bmiHeader.biHeight - 1 - y) * pageInfo.bmiHeader.biWidth + x;
}

BYTE& PixelAt(int x, int y)
{
    return lpDib[PageOffset(x, y)];
}

std::vector<ShownBox> TakeShownMessageBoxes()
{
    const auto& all = headless::message_boxes();
    std::vector<ShownBox> shown;
    for (size_t i = boxesSeen; i < all.size(); ++i)
        shown.push_back(ShownBox{all[i].text, all[i].caption, all[i].flags});
    boxesSeen = all.size();
    return shown;
}

void AnswerMessageBoxes(const std::vector<int>& answers)
{
    headless::answer_message_boxes(answers);
}

std::vector<SoundCall> TakeSoundCalls()
{
    std::vector<SoundCall> calls;
    for (const headless::SoundRecord& record : headless::recorded_sounds()) {
        int sound = 0;
        for (int n = 1; n <= EFFECT_COUNT; ++n)
            if (record.wave && record.wave == effectTable[n])
                sound = n;
        // 0 means no sound was given, -1 a wave that is not in effectTable.
        calls.push_back(SoundCall{record.wave ? (sound ? sound : -1) : 0, (record.flags & SND_LOOP) != 0});
    }
    headless::clear_audio_records();
    return calls;
}

namespace {

SteppingWindow* current;

}  // namespace

SteppingWindow::SteppingWindow()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PageTestWindow";
        registered = RegisterClassA(&wc) != 0;
    }
    current = this;
    hwndMain = CreateWindowExA(0, "PageTestWindow", "page", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(hwndMain);
    DispatchAll();
}

SteppingWindow::~SteppingWindow()
{
    DestroyWindow(hwndMain);
    hwndMain = nullptr;
    DispatchAll();
    current = nullptr;
}

void SteppingWindow::DispatchAll()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void SteppingWindow::Run(const std::function<void()>& operation, const std::function<void(int)>& step)
{
    steps = 0;
    onStep = step;
    stepping = true;
    // One message starts the chain and Procedure posts each successor. The steps advance only
    // while operation retrieves messages itself.
    PostMessageA(hwndMain, UM_STEP, 0, 0);
    operation();
    // Must precede the draining: with stepping still on, every step would post another and
    // DispatchAll would not return.
    stepping = false;
    DispatchAll();  // the last step message, which now ends the stepping
    onStep = nullptr;
}

bool SteppingWindow::DrawnSinceLastLook()
{
    HDC hdc = GetDC(hwndMain);
    // Any drawing over the pixel replaces the canary, which is then put back for the next look.
    const bool drawn = GetPixel(hdc, CANARY_X, CANARY_Y) != CANARY;
    SetPixel(hdc, CANARY_X, CANARY_Y, CANARY);
    ReleaseDC(hwndMain, hdc);
    return drawn;
}

LRESULT CALLBACK SteppingWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_STEP && current) {
        if (!current->stepping)
            return 0;
        ++current->steps;
        current->onStep(current->steps);
        PostMessageA(hwnd, UM_STEP, 0, 0);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
