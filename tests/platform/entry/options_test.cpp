// The executable's command line: each option sets its flag, --data-dir takes its folder
// in both GNU forms, and unknown options, stray arguments and a missing folder give a
// one-line error.
#include <gtest/gtest.h>

#include <vector>

#include "options.h"

namespace {

// Puts a program name in slot 0, as argv has it, so the options under test start at index 1. The
// vector is taken by value, so the insert stays local. No null pointer follows the last argument,
// so the parser has to go by the count alone.
entry::CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "mellowtint");
    return entry::parse_command_line(int(args.size()), args.data());
}

TEST(CommandLine, each_option_sets_only_its_own_flag) {
    entry::CommandLine none = parse({});
    EXPECT_FALSE(none.help || none.version || none.windowed || none.no_music);
    EXPECT_TRUE(none.data_dir.empty());
    EXPECT_TRUE(none.error.empty());
    // With --help and --version in the same line as the others, this also shows that neither
    // option ends parsing early.
    entry::CommandLine all = parse({"--windowed", "--no-music", "--help", "--version"});
    EXPECT_TRUE(all.windowed && all.no_music && all.help && all.version);
    EXPECT_TRUE(all.error.empty());
}

TEST(CommandLine, the_data_folder_is_taken_in_both_forms) {
    EXPECT_EQ(parse({"--data-dir", "/tmp/pages"}).data_dir, "/tmp/pages");
    EXPECT_EQ(parse({"--data-dir=/tmp/pages", "--windowed"}).data_dir, "/tmp/pages");
    // The folder uses up one argument and no more, so the option after it is still read.
    EXPECT_TRUE(parse({"--data-dir", "/tmp/pages", "--windowed"}).windowed);
}

struct BadCase {
    std::vector<const char*> args;
    const char* error;
};

class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, give_one_line_naming_the_fault) {
    entry::CommandLine line = parse(GetParam().args);
    EXPECT_EQ(line.error, GetParam().error);
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
}

// A valid option in front does not hide a later fault, an empty folder after '=' counts as a
// missing one, and '--data-dirs=/x' shows that an option's name must match in full, not just by
// its beginning.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLines,
    ::testing::Values(BadCase{{"--fullscreen"}, "unknown option '--fullscreen'"},
                      BadCase{{"-w"}, "unknown option '-w'"},
                      BadCase{{"--windowed", "page.col"}, "unexpected argument 'page.col'"},
                      BadCase{{"--data-dir"}, "option '--data-dir' needs a folder"},
                      BadCase{{"--data-dir="}, "option '--data-dir' needs a folder"},
                      BadCase{{"--data-dirs=/x"}, "unknown option '--data-dirs=/x'"}));

TEST(CommandLine, the_help_names_every_option) {
    std::string help = entry::usage_text();
    for (const char* option : {"--windowed", "--no-music", "--data-dir DIR", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
