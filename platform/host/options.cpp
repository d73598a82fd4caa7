// The host options, shared by both hosts: set once by the process entry before the host
// starts, read by the hosts and by the layer's device code.
#include "host/host.h"

namespace host {
namespace {
Options current;
}  // namespace

void set_options(const Options& options) { current = options; }

const Options& options() { return current; }

}  // namespace host
