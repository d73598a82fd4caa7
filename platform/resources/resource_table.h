// The table of compiled resources that the resource compiler (tools/rc) generates: one
// module per compiled script, registered when the program starts. Types and names are
// either 16-bit ids (name null) or upper-case names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace resources {

struct Entry {
    uint16_t type_id;       // used when type_name is null
    const char* type_name;  // upper case, or null
    uint16_t name_id;       // used when name is null
    const char* name;       // upper case, or null
    uint32_t offset, size;  // bytes in the module's data
};

struct Module {
    const Entry* entries;
    size_t count;
    const unsigned char* data;
};

// Called from the generated file's static initialiser.
void register_module(const Module& module);

}  // namespace resources
