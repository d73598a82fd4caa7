// SDL message boxes: none answered or recorded here, so the layer runs its own modal
// box on the screen.
#include "host/host.h"

namespace host {

bool answer_message_box(const std::string&, const std::string&, unsigned, int&) { return false; }
void record_message_box(const std::string&, const std::string&, unsigned, int) {}

}  // namespace host
