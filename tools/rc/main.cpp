// mtrc: Mellowtint's resource compiler.
// Usage: mtrc script.rc output.cpp [depfile]
// Writes output.cpp and output.cpp.bin, and the dependency file when asked.
#include <cstdio>

#include "compile.h"
#include "emit.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: mtrc script.rc output.cpp [depfile]\n");
        return 2;
    }
    try {
        rc::Script script = rc::read_script(argv[1]);
        rc::emit(rc::compile(script), argv[2]);
        if (argc == 4) rc::emit_depfile(argv[2], script.inputs, argv[3]);
    } catch (const rc::Error& e) {
        std::fprintf(stderr, "mtrc: %s\n", e.what());
        return 1;
    }
    return 0;
}
