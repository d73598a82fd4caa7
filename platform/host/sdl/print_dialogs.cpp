// SDL print dialogs: none answered here, so the layer shows its own dialog on the screen.
#include "host/host.h"

namespace host {

bool answer_print_dialog(const std::vector<std::string>&, int, int&) { return false; }

}  // namespace host
