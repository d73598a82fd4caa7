// Looking up compiled resources by type and name inside the layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resources/resource_table.h"
#include "win32.h"

namespace resources {

// The entry of that type and name (ids through MAKEINTRESOURCE, names case-insensitive,
// "#123" for id 123), or null.
const Entry* find(LPCSTR type, LPCSTR name);
// The bytes of an entry.
const unsigned char* data_of(const Entry& entry);

}  // namespace resources
