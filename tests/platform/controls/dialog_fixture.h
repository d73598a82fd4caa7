// Fixture of the dialog tests: a dialog procedure each test writes as a lambda, the
// program's dialogs by name, and running a template from a global memory block owned by
// the recording owner window.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "controls_fixture.h"
#include "dialog_tables.h"

namespace controls_test {

// One test's dialog procedure, called for every message the dialog procedure gets.
inline std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>& current_procedure() {
    static std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> procedure;
    return procedure;
}

inline INT_PTR CALLBACK test_dialog_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return current_procedure() ? current_procedure()(dialog, message, wParam, lParam) : FALSE;
}

inline const fixtures::DialogRecord& program_dialog(const char* name) {
    for (const fixtures::DialogRecord& dialog : fixtures::program_dialogs())
        if (std::string(dialog.name) == name)
            return dialog;
    throw std::runtime_error(name);
}

inline constexpr UINT kLeaveNow = WM_USER + 50;  // posted to a dialog to act once it runs

class ModalDialog : public OwnerWindow {
protected:
    void TearDown() override {
        current_procedure() = nullptr;
        for (HGLOBAL block : blocks)
            GlobalFree(block);
        OwnerWindow::TearDown();
    }

    // Runs a template in a 4096-byte block, as the program builds it.
    INT_PTR run(const std::vector<std::byte>& bytes, HWND dialog_owner, LPARAM value = 0) {
        HGLOBAL block = template_in_block(bytes, 4096);
        blocks.push_back(block);
        auto* dialog_template = static_cast<LPCDLGTEMPLATEA>(GlobalLock(block));
        return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog_template, dialog_owner, test_dialog_proc,
                                       value);
    }
    INT_PTR run(const char* name, LPARAM value = 0) {
        return run(fixtures::build_template(program_dialog(name)), owner, value);
    }

    std::vector<HGLOBAL> blocks;
};

inline RECT window_rect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

}  // namespace controls_test
