// For tests of what a process loads: whether a shared library whose file name holds
// `name` is mapped into this process.
#pragma once

#include <fstream>
#include <string>

inline bool library_loaded(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(name) != std::string::npos) return true;
    }
    return false;
}
