// The SDL host keeps no records of what was played: tests read those from the
// headless host.
#include "host/host.h"

namespace host {

void record_sound(const void*, uint32_t) {}
void record_midi(uint32_t, uint32_t) {}

}  // namespace host
