/*
 * Opens a shared library once, on first need, and finds its functions by name: available() logs a
 * failed open and returns, while function() ends the process.
 */
#include "kernel/lazy_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kernel/diagnostics.h"

namespace kernel {
namespace {

[[noreturn]] void cannot_load(const char* needed_for, const char* what) {
    log_line(std::string(needed_for) + " needs " + what, Also::Stderr);
    // Skips exit handlers and static destructors.
    std::_Exit(127);
}

}  // namespace

void LazyLibrary::open() {
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_LAZY | RTLD_LOCAL);
        // The text is copied now because a later dl call may overwrite dlerror's, and call_once
        // never runs this again after a failed open.
        if (!handle_) std::snprintf(error_, sizeof error_, "%s, which cannot be loaded: %s", soname_, dlerror());
    });
}

bool LazyLibrary::available() {
    open();
    if (!handle_) log_line(std::string(needed_for_) + " is off: it needs " + error_, Also::Stderr);
    return handle_ != nullptr;
}

void* LazyLibrary::handle() {
    open();
    if (!handle_) cannot_load(needed_for_, error_);
    return handle_;
}

void* LazyLibrary::function(const char* name) {
    void* function = dlsym(handle(), name);
    if (!function) cannot_load(needed_for_, (std::string(name) + " of " + soname_ + ", which it lacks").c_str());
    return function;
}

}  // namespace kernel
