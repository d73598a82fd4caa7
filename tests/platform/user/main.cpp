// The window manager tests' entry: the tests, or one child role.
#include "child_process.h"
#include "user_roles.h"

int main(int argc, char** argv) {
    return child_process::main(argc, argv,
                               {{"bring_forward", user_test::bring_forward}, {"poke_missing", user_test::poke_missing}});
}
