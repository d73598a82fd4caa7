// The system icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION,
// IDI_ASTERISK), drawn by code at 32 x 32 with anti-aliased edges.
#pragma once

#include "host/host.h"
#include "win32.h"

namespace resources {

bool paint_system_icon(LPCSTR id, host::CursorImage& image);

}  // namespace resources
