// Headless host lifetime: nothing to open. Starting queues the focus the host window
// would get when it appears, so the program becomes the active application.
#include <unistd.h>

#include "headless_state.h"

namespace headless {
namespace {
std::string scope;
}  // namespace

void set_instance_scope(const std::string& name) { scope = name; }

void reset() {
    reset_events();
    reset_video();
    reset_message_boxes();
    reset_display();
    clear_audio_records();
    reset_failures();
    reset_print_dialogs();
}

}  // namespace headless

namespace host {

bool start() {
    headless::focus(true);
    return true;
}

void stop() {}

bool instance_scope_is_private() { return headless::scope.empty(); }

std::string instance_scope() {
    return headless::scope.empty() ? "test-" + std::to_string(getpid()) : headless::scope;
}

}  // namespace host
