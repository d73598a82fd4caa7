// "printer.dta": LoadPrintLayout and SavePrintLayout in a scratch working directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print/print_layout.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Checks how the stored print layout travels between the global printLayout and the four bytes of
// "printer.dta". That name is relative, so the fixture makes a new temporary directory the working
// directory for each test. Write and Read handle the raw bytes without the code under test, which
// lets loading and saving be checked separately. Before a load the tests put a value in
// printLayout that differs from the expected one, so a load that does nothing fails.
class PrintLayoutFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/print_layout_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        previous = fs::current_path();
        fs::current_path(directory);
    }
    void TearDown() override {
        // Leaves the directory before it is deleted, so the process is not left in a working
        // directory that is gone.
        fs::current_path(previous);
        fs::remove_all(directory);
    }
    static void Write(const Bytes& bytes) {
        std::ofstream out("printer.dta", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes Read() {
        std::ifstream in("printer.dta", std::ios::binary);
        // A file that cannot be opened yields no bytes, the same as an empty one.
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path directory, previous;
};

TEST_F(PrintLayoutFile, a_missing_file_is_created_holding_zero) {
    printLayout = 2;
    LoadPrintLayout();
    EXPECT_EQ(printLayout, 0);
    EXPECT_EQ(Read(), (Bytes{0, 0, 0, 0}));
}

TEST_F(PrintLayoutFile, the_stored_value_is_read_little_endian_and_the_file_kept) {
    struct Case {
        Bytes file;
        LONG value;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0},
        {{1, 0, 0, 0}, 1},
        {{2, 0, 0, 0}, 2},
        {{7, 0, 0, 0}, 7},
        {{0x04, 0x03, 0x02, 0x01}, 0x01020304},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{2}, 2},              // short: the missing bytes stay zero
        {{0x01, 0x01}, 0x0101},
        {{}, 0},
        {{1, 0, 0, 0, 9, 9}, 1},  // only the first four bytes count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.file));
        Write(c.file);
        // 5 is the value of no case, so a match can only come from the load.
        printLayout = 5;
        LoadPrintLayout();
        EXPECT_EQ(printLayout, c.value);
        EXPECT_EQ(Read(), c.file);
    }
}

TEST_F(PrintLayoutFile, saving_writes_the_four_bytes_and_creates_the_file_when_missing) {
    const LONG values[] = {0, 1, 2, 7, -2, 0x7F000001};
    for (LONG value : values) {
        SCOPED_TRACE(value);
        // Without this, the second and later rounds would overwrite a file instead of creating
        // one.
        fs::remove("printer.dta");
        printLayout = value;
        SavePrintLayout();
        // Shifting the unsigned form gives defined bytes for negatives too: -2 is 0xFFFFFFFE, so
        // FE FF FF FF is expected.
        const DWORD u = static_cast<DWORD>(value);
        const Bytes expected = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        EXPECT_EQ(Read(), expected);
        printLayout = 99;
        LoadPrintLayout();
        EXPECT_EQ(printLayout, value);
    }
}

TEST_F(PrintLayoutFile, saving_over_an_existing_file_replaces_its_value) {
    Write({2, 0, 0, 0});
    printLayout = 1;
    SavePrintLayout();
    EXPECT_EQ(Read(), (Bytes{1, 0, 0, 0}));
}

TEST_F(PrintLayoutFile, a_file_that_cannot_be_opened_or_created_leaves_zero) {
    // A directory in the file's place can be neither opened nor created as a file.
    fs::create_directory("printer.dta");
    printLayout = 2;
    LoadPrintLayout();
    EXPECT_EQ(printLayout, 0);
    printLayout = 1;
    SavePrintLayout();
    // The failed save must not have replaced the directory with a file.
    EXPECT_TRUE(fs::is_directory("printer.dta"));
}

}  // namespace
