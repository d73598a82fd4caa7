// Seeding the working folder: it is made with its parents, the supplied pages and song
// are copied where missing, a page already there (a child's work) is never replaced, no
// temporary file is left, and a folder that cannot be made is reported. The per-user
// folder follows XDG_DATA_HOME, then HOME.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data_dir.h"

namespace fs = std::filesystem;

namespace {

// Builds a scratch folder holding a small supplied set: two pages, the song and a README that must
// not be copied. The tests seed a target folder under the same base and compare the list of copied
// names, the files' contents and the error text. Each supplied file has its own text, so a
// replaced or mixed-up file shows in what is read back.
class DataDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Leftovers from an earlier process with the same id are removed next.
        base = fs::temp_directory_path() / ("data_dir_test-" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "supplied");
        write(base / "supplied" / "duck.col", "supplied duck");
        write(base / "supplied" / "pig.col", "supplied pig");
        write(base / "supplied" / "mellowtint.mid", "song");
        write(base / "supplied" / "README", "not a page");
    }
    void TearDown() override {
        // One test takes away write permission on the base, and without it the entries inside
        // could not be removed.
        chmod(base.c_str(), 0700);
        fs::remove_all(base);
    }

    // The stream is a temporary, so the file is flushed and closed when the statement ends. It
    // does not create missing parent folders.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, so a missing file fails a comparison
    // with the expected text.
    static std::string read(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }
    // `copied` and `error` are filled in by the call; the source is always the fixture's supplied
    // folder.
    bool seed(const fs::path& dir, std::vector<std::string>& copied, std::string& error) {
        return entry::seed_data_dir((base / "supplied").string(), dir.string(), copied, error);
    }

    fs::path base;
};

TEST_F(DataDir, a_new_folder_gets_every_page_and_the_song_and_nothing_else) {
    fs::path dir = base / "home" / ".local" / "share" / "mellowtint";
    std::vector<std::string> copied;
    std::string error;
    ASSERT_TRUE(seed(dir, copied, error)) << error;
    // The comparison depends on order, so the names must come out sorted.
    EXPECT_EQ(copied, (std::vector<std::string>{"duck.col", "mellowtint.mid", "pig.col"}));
    EXPECT_EQ(read(dir / "duck.col"), "supplied duck");
    EXPECT_FALSE(fs::exists(dir / "README"));
    // Counts every entry in the folder, so any leftover beside the three copies makes it fail.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary file left";
}

TEST_F(DataDir, a_page_already_there_keeps_the_childs_colouring) {
    fs::path dir = base / "pages";
    fs::create_directories(dir);
    write(dir / "duck.col", "coloured duck");
    // The link leads to the child's duck page, so writing the pig page through it would overwrite
    // that work.
    fs::create_symlink("duck.col", dir / "pig.col");  // even a link counts as the page
    std::vector<std::string> copied;
    std::string error;
    ASSERT_TRUE(seed(dir, copied, error)) << error;
    EXPECT_EQ(copied, (std::vector<std::string>{"mellowtint.mid"}));
    EXPECT_EQ(read(dir / "duck.col"), "coloured duck");
    EXPECT_TRUE(fs::is_symlink(dir / "pig.col"));
    // Empties the list by hand, so that the second check does not depend on the call clearing it.
    copied.clear();
    ASSERT_TRUE(seed(dir, copied, error));
    EXPECT_TRUE(copied.empty()) << "a second start copies nothing";
}

TEST_F(DataDir, a_folder_that_cannot_be_made_is_reported_in_one_line) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    // Mode 0500 allows reading and entering the folder but not creating anything in it. TearDown
    // gives the permission back.
    chmod(base.c_str(), 0500);
    std::vector<std::string> copied;
    std::string error;
    EXPECT_FALSE(seed(base / "new" / "mellowtint", copied, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(DataDir, a_file_in_the_way_of_the_folder_is_reported) {
    write(base / "taken", "a file");
    std::vector<std::string> copied;
    std::string error;
    EXPECT_FALSE(seed(base / "taken", copied, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

TEST(UserDataDir, follows_xdg_data_home_then_home) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    // Unset and empty are both saved as an empty string.
    std::string saved_data = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string saved_home = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/kid", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(entry::user_data_dir(), "/data/kid/mellowtint");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(entry::user_data_dir(), "/home/kid/.local/share/mellowtint");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(entry::user_data_dir(), "/home/kid/.local/share/mellowtint");
    unsetenv("HOME");
    EXPECT_EQ(entry::user_data_dir(), "");
    // Both variables are unset by now, so one that was saved as empty simply stays unset. The
    // checks above are EXPECTs, so a failure does not skip this restoring.
    if (!saved_data.empty()) setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
    if (!saved_home.empty()) setenv("HOME", saved_home.c_str(), 1);
}

TEST(SuppliedDataDir, a_build_tree_uses_the_source_trees_pages) {
    fs::path dir = entry::supplied_data_dir();
    EXPECT_TRUE(fs::exists(dir / "mellowtint.mid")) << dir;
    EXPECT_TRUE(fs::exists(dir / "duck.col")) << dir;
}

}  // namespace
