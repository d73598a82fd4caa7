// The kernel tests' entry: the tests, or one child role.
#include "child_process.h"
#include "kernel_roles.h"

int main(int argc, char** argv) {
    return child_process::main(argc, argv,
                               {{"open_file", kernel_test::open_file},
                                {"create_mutex", kernel_test::create_mutex},
                                {"swap_shared_byte", kernel_test::swap_shared_byte}});
}
