// What the dialogs and the button bar cost: reading the About dialog's template, running
// it from creation to destruction, and one BM_SETSTATE redraw of an owner-drawn button
// (the colour picker sends 56 of them when the group changes).
#include <benchmark/benchmark.h>

#include <cstring>

#include "dialog_tables.h"
#include "headless.h"
#include "user/dialog_template.h"
#include "win32.h"

namespace {

const fixtures::DialogRecord& about() { return fixtures::program_dialogs()[2]; }

void BM_ParseAboutTemplate(benchmark::State& state) {
    std::vector<std::byte> bytes = fixtures::build_template(about());
    for (auto _ : state)
        benchmark::DoNotOptimize(user::parse_dialog_template(bytes));
}
BENCHMARK(BM_ParseAboutTemplate);

INT_PTR CALLBACK end_at_once(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG)
        EndDialog(dialog, 1);
    return FALSE;
}

LRESULT CALLBACK plain_window(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM)
        return TRUE;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND make_owner() {
    static bool registered = false;
    if (!registered) {
        headless::reset();
        host::start();
        WNDCLASSA wc{};
        wc.lpfnWndProc = plain_window;
        wc.lpszClassName = "ControlsBenchOwner";
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, "ControlsBenchOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                           nullptr, nullptr);
}

// Creation of the dialog and its nine controls, WM_INITDIALOG, and destruction.
void BM_RunAboutDialogEndedAtInit(benchmark::State& state) {
    HWND owner = make_owner();
    std::vector<std::byte> bytes = fixtures::build_template(about());
    HGLOBAL block = GlobalAlloc(GPTR, 4096);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    auto* dialog_template = static_cast<LPCDLGTEMPLATEA>(GlobalLock(block));
    for (auto _ : state)
        benchmark::DoNotOptimize(DialogBoxIndirectParamA(nullptr, dialog_template, owner, end_at_once, 0));
    GlobalFree(block);
    DestroyWindow(owner);
}
BENCHMARK(BM_RunAboutDialogEndedAtInit);

void BM_OwnerDrawnButtonSetState(benchmark::State& state) {
    HWND owner = make_owner();
    HWND button = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 12, 84, 45, 45, owner,
                                  reinterpret_cast<HMENU>(2008), nullptr, nullptr);
    WPARAM pushed = TRUE;
    for (auto _ : state) {
        SendMessageA(button, BM_SETSTATE, pushed, 0);
        pushed = !pushed;
    }
    DestroyWindow(owner);
}
BENCHMARK(BM_OwnerDrawnButtonSetState);

}  // namespace
