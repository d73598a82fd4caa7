// A shared library that only some runs need (printing: CUPS and cairo; music: FluidSynth),
// opened at the first call of one of its functions instead of at start, so that a start
// that needs none of them does not load them and their dependencies (a third of the
// program's libraries, about 18 ms). Printing and the music ask available() before their
// first call, so that on an install that lacks one they are off and nothing is lost.
// Each function of such a library is defined with LAZY_FUNCTION, with the signature its
// header declares (the compiler checks that the two agree); it calls the library's own
// function, looked up once.
#pragma once

#include <mutex>

namespace kernel {

class LazyLibrary {
public:
    constexpr LazyLibrary(const char* soname, const char* needed_for) : soname_(soname), needed_for_(needed_for) {}

    // The library's function `name`, the library opened at the first call. A library or
    // function that cannot be had ends the process with a message naming it, as the
    // loader would have at start.
    void* function(const char* name);

    // Whether the library can be opened (opening it if not yet): a feature that can be
    // off asks this first, so that a missing library turns it off with one line in the
    // log instead of ending the process.
    bool available();

private:
    void open();
    void* handle();

    const char* soname_;
    const char* needed_for_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    char error_[512] = {};  // why it could not be opened
};

}  // namespace kernel

#define LAZY_FUNCTION(library, result, name, parameters, arguments)                         \
    extern "C" result name parameters {                                                       \
        static const auto real = reinterpret_cast<decltype(&name)>(library.function(#name));  \
        return real arguments;                                                                \
    }
