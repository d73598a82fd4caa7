// A library opened at the first call of one of its functions: the function found is the
// library's own; a feature that asks first learns whether it can be had, with a line
// that names it; and a library or function that cannot be had at a call ends the process
// with a message that names what is missing and what needs it.
#include "kernel/lazy_library.h"

#include <gtest/gtest.h>

namespace {

constinit kernel::LazyLibrary maths("libm.so.6", "testing");
constinit kernel::LazyLibrary missing("libmellowtint-missing.so.1", "testing");

}  // namespace

TEST(LazyLibrary, a_function_found_is_the_librarys_own) {
    auto cube_root = reinterpret_cast<double (*)(double)>(maths.function("cbrt"));
    EXPECT_DOUBLE_EQ(cube_root(27.0), 3.0);
    EXPECT_EQ(maths.function("cbrt"), reinterpret_cast<void*>(cube_root));
}

TEST(LazyLibrary, a_feature_that_asks_first_learns_whether_its_library_can_be_had) {
    EXPECT_TRUE(maths.available());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(missing.available());
    EXPECT_FALSE(missing.available());
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "testing is off: it needs libmellowtint-missing.so.1, which cannot be loaded"),
              std::string::npos);
}

TEST(LazyLibraryDeathTest, a_library_that_cannot_be_loaded_ends_the_process_naming_it) {
    EXPECT_EXIT(missing.function("anything"), ::testing::ExitedWithCode(127),
                "mellowtint: testing needs libmellowtint-missing.so.1, which cannot be loaded");
}

TEST(LazyLibraryDeathTest, a_function_the_library_lacks_ends_the_process_naming_it) {
    EXPECT_EXIT(maths.function("mellowtint_no_such_function"), ::testing::ExitedWithCode(127),
                "mellowtint: testing needs mellowtint_no_such_function of libm.so.6, which it lacks");
}
