// SDL message boxes: none answered here, so the layer runs its own modal box on the
// screen.
#include "host/host.h"

namespace host {

bool answer_message_box(const std::string&, const std::string&, unsigned, int&) { return false; }

}  // namespace host
