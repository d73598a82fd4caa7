// Implements: RegisterClassA, UnregisterClassA, and the system classes ("button",
// "static", the dialog class), registered on first use. Class names compare without
// case; an atom given as MAKEINTRESOURCE finds its class too.
#include <strings.h>

#include <mutex>

#include "user/controls.h"
#include "user/window_manager.h"

namespace user {
namespace {

struct ClassTable {
    std::mutex mutex;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM next_atom = 0xC000;  // the platform's range for registered class atoms
};

ClassTable& table() {
    static ClassTable& instance = *new ClassTable;  // never destroyed: threads and static objects use it at exit
    return instance;
}

bool name_matches(const WindowClass& c, LPCSTR name) {
    if (IS_INTRESOURCE(name)) return c.atom == ATOM(reinterpret_cast<ULONG_PTR>(name));
    return strcasecmp(c.name.c_str(), name) == 0;
}

std::shared_ptr<WindowClass>* find_in(ClassTable& t, LPCSTR name, HINSTANCE instance) {
    for (auto& c : t.classes)
        if (c->instance == instance && name_matches(*c, name)) return &c;
    return nullptr;
}

ATOM add_class(const WNDCLASSA& definition, HINSTANCE instance) {
    if (!definition.lpszClassName || IS_INTRESOURCE(definition.lpszClassName) || !*definition.lpszClassName ||
        !definition.lpfnWndProc || definition.cbClsExtra < 0 || definition.cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    ClassTable& t = table();
    std::lock_guard lock(t.mutex);
    if (find_in(t, definition.lpszClassName, instance)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = definition.lpszClassName;
    c->style = definition.style;
    c->procedure = definition.lpfnWndProc;
    c->class_extra = definition.cbClsExtra;
    c->window_extra = definition.cbWndExtra;
    c->instance = instance;
    c->icon = definition.hIcon;
    c->cursor = definition.hCursor;
    c->background = definition.hbrBackground;
    c->atom = t.next_atom++;
    t.classes.push_back(c);
    return c->atom;
}

// The controls and the dialog class belong to no instance, so every module can use them.
void register_system_classes_once() {
    static std::once_flag once;
    std::call_once(once, [] {
        add_class(button_class(), nullptr);
        add_class(static_class(), nullptr);
        add_class(dialog_class(), nullptr);
    });
}

}  // namespace

std::shared_ptr<const WindowClass> find_class(LPCSTR name, HINSTANCE instance) {
    if (!name) return nullptr;
    register_system_classes_once();
    ClassTable& t = table();
    std::lock_guard lock(t.mutex);
    if (instance) {
        if (auto* own = find_in(t, name, instance)) return *own;
    }
    if (auto* system = find_in(t, name, nullptr)) return *system;
    // A program may pass another module handle than the one it registered with.
    for (auto& c : t.classes)
        if (name_matches(*c, name)) return c;
    return nullptr;
}

}  // namespace user

ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass) {
    if (!lpWndClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return user::add_class(*lpWndClass, lpWndClass->hInstance ? lpWndClass->hInstance : GetModuleHandleA(nullptr));
}

BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
    auto& t = user::table();
    std::lock_guard lock(t.mutex);
    auto* found = lpClassName ? user::find_in(t, lpClassName, hInstance ? hInstance : GetModuleHandleA(nullptr)) : nullptr;
    if (!found) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Windows of the class keep their shared reference to it.
    std::shared_ptr<user::WindowClass> removed = *found;
    std::erase(t.classes, removed);
    return TRUE;
}
