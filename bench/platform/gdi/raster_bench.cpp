// The page copy the program makes every 2501 filled pixels (a 660 x 460 8-bit bottom-up
// page onto a 32-bit surface, 1:1, through its colour table) and whole-screen blits.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "win32.h"

namespace {

struct PageInfo {
    BITMAPINFOHEADER header{};
    RGBQUAD colours[256]{};
};

PageInfo MakePageInfo() {
    PageInfo info;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 660;
    info.header.biHeight = 460;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    for (int i = 0; i < 256; ++i) info.colours[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
    return info;
}

std::vector<uint8_t> MakePage() {
    std::vector<uint8_t> page(660 * 460);
    for (size_t i = 0; i < page.size(); ++i) page[i] = uint8_t((i * 31) % 226);
    return page;
}

struct Surface {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 800, 600);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ~Surface() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// Times one way of copying the page to (70, 70) of an 800 x 600 surface.
template <typename Copy>
void CopyPage(benchmark::State& state, Copy copy) {
    PageInfo info = MakePageInfo();
    std::vector<uint8_t> page = MakePage();
    Surface screen;
    for (auto _ : state) benchmark::DoNotOptimize(copy(screen.dc, page.data(), reinterpret_cast<BITMAPINFO*>(&info)));
    state.SetItemsProcessed(state.iterations() * 660 * 460);
}

void BM_SetDIBitsToDevice_page(benchmark::State& state) {
    CopyPage(state, [](HDC dc, const uint8_t* bits, const BITMAPINFO* info) {
        return SetDIBitsToDevice(dc, 70, 70, 660, 460, 0, 0, 0, 460, bits, info, DIB_RGB_COLORS);
    });
}
BENCHMARK(BM_SetDIBitsToDevice_page)->Unit(benchmark::kMicrosecond);

// A visible 800 x 600 window covering the screen, as the program's main window.
HWND MakeMainWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PageBench";
    RegisterClassA(&wc);  // fails harmlessly when registered already
    return CreateWindowExA(0, "PageBench", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

// The program's own path: the page onto a DC of the 800 x 600 main window (the screen).
void BM_SetDIBitsToDevice_page_on_window_dc(benchmark::State& state) {
    HWND window = MakeMainWindow();
    PageInfo info = MakePageInfo();
    std::vector<uint8_t> page = MakePage();
    for (auto _ : state) {
        HDC dc = GetDC(window);
        benchmark::DoNotOptimize(SetDIBitsToDevice(dc, 70, 70, 660, 460, 0, 0, 0, 460, page.data(),
                                                   reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
        ReleaseDC(window, dc);
    }
    DestroyWindow(window);
    state.SetItemsProcessed(state.iterations() * 660 * 460);
}
BENCHMARK(BM_SetDIBitsToDevice_page_on_window_dc)->Unit(benchmark::kMicrosecond);

// A breadth-first fill over the 8-bit bottom-up page from its centre, in two colours by
// turns: each step colours the next 2501 points (a thin ring grows), as the program does
// between two page copies.
struct PageFill {
    std::vector<uint8_t>& page;
    std::deque<int> queue;
    uint8_t colour = 1;

    uint8_t& at(int x, int y) { return page[size_t(459 - y) * 660 + x]; }
    void take(int x, int y) {
        if (x < 0 || x >= 660 || y < 0 || y >= 460 || at(x, y) == colour) return;
        at(x, y) = colour;
        queue.push_back(y * 660 + x);
    }
    void step() {
        for (int n = 0; n < 2501; ++n) {
            if (queue.empty()) {
                colour = colour == 1 ? 2 : 1;
                take(330, 230);
            }
            int x = queue.front() % 660, y = queue.front() / 660;
            queue.pop_front();
            take(x, y - 1), take(x, y + 1), take(x - 1, y), take(x + 1, y);
        }
    }
};

// The page copied onto the main window after each fill step, as the program's redraws
// do; with a sleep of one clock tick between copies (argument 1), as in the program,
// where the caches have gone cold since the last copy. Only the copies are timed.
void BM_SetDIBitsToDevice_fill_step_on_window_dc(benchmark::State& state) {
    HWND window = MakeMainWindow();
    PageInfo info = MakePageInfo();
    std::vector<uint8_t> page(660 * 460, 0);
    PageFill fill{page, {}};
    HDC dc = GetDC(window);
    SetDIBitsToDevice(dc, 70, 70, 660, 460, 0, 0, 0, 460, page.data(), reinterpret_cast<BITMAPINFO*>(&info),
                      DIB_RGB_COLORS);
    for (auto _ : state) {
        state.PauseTiming();
        fill.step();
        if (state.range(0)) Sleep(15);
        state.ResumeTiming();
        benchmark::DoNotOptimize(SetDIBitsToDevice(dc, 70, 70, 660, 460, 0, 0, 0, 460, page.data(),
                                                   reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS));
    }
    ReleaseDC(window, dc);
    DestroyWindow(window);
}
BENCHMARK(BM_SetDIBitsToDevice_fill_step_on_window_dc)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StretchDIBits_page_one_to_one(benchmark::State& state) {
    CopyPage(state, [](HDC dc, const uint8_t* bits, const BITMAPINFO* info) {
        return StretchDIBits(dc, 70, 70, 660, 460, 0, 0, 660, 460, bits, info, DIB_RGB_COLORS, SRCCOPY);
    });
}
BENCHMARK(BM_StretchDIBits_page_one_to_one)->Unit(benchmark::kMicrosecond);

void BM_StretchDIBits_print_frame_doubled(benchmark::State& state) {
    // The framed print image (468 x 668) stretched to twice its size.
    PageInfo info = MakePageInfo();
    info.header.biWidth = 468;
    info.header.biHeight = 668;
    std::vector<uint8_t> image(468 * 668, 7);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 936, 1336);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (auto _ : state)
        benchmark::DoNotOptimize(StretchDIBits(dc, 0, 0, 936, 1336, 0, 0, 468, 668, image.data(),
                                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_StretchDIBits_print_frame_doubled)->Unit(benchmark::kMicrosecond);

void BM_BitBlt_full_screen(benchmark::State& state) {
    Surface from, to;
    for (auto _ : state) benchmark::DoNotOptimize(BitBlt(to.dc, 0, 0, 800, 600, from.dc, 0, 0, SRCCOPY));
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_BitBlt_full_screen)->Unit(benchmark::kMicrosecond);

void BM_StretchBlt_tile_scale_4(benchmark::State& state) {
    Surface from, to;
    for (auto _ : state) benchmark::DoNotOptimize(StretchBlt(to.dc, 0, 0, 80, 80, from.dc, 0, 0, 20, 20, SRCCOPY));
}
BENCHMARK(BM_StretchBlt_tile_scale_4)->Unit(benchmark::kMicrosecond);

void BM_DrawText_dialog_line(benchmark::State& state) {
    Surface screen;
    HFONT font = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "arial bold");
    SelectObject(screen.dc, font);
    SetBkMode(screen.dc, TRANSPARENT);
    for (auto _ : state) {
        RECT box{10, 10, 400, 60};
        benchmark::DoNotOptimize(DrawTextA(screen.dc, "Print the page the way it looks", -1, &box, DT_CENTER | DT_WORDBREAK));
    }
    SelectObject(screen.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}
BENCHMARK(BM_DrawText_dialog_line)->Unit(benchmark::kMicrosecond);

}  // namespace
