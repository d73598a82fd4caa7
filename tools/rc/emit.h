// Writing compiled resources: a data file with every resource's bytes, and a C++ file
// that embeds it (.incbin) and registers its table with the platform at start-up.
#pragma once

#include <string>
#include <vector>

#include "compile.h"

namespace rc {

// Writes `cpp_path` and `cpp_path` + ".bin"; throws Error when a file cannot be written.
void emit(const std::vector<Compiled>& resources, const std::string& cpp_path);
// Writes a make-style dependency file naming every input.
void emit_depfile(const std::string& target, const std::vector<std::string>& inputs, const std::string& path);

}  // namespace rc
