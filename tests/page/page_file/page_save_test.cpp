// Where and how a page is saved: atomically beside the old file where the folder allows
// it, in place where it does not, through a symbolic link to its target, keeping the
// file's mode and owner; and the leftovers of a save cut short, handled at start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "page/page_buffers.h"
#include "page/page_file.h"
#include "tests/page/page_test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr uid_t OTHER_USER = 65534;  // nobody

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes it. An
// existing file is emptied and rewritten, so it keeps its inode and mode.
void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// lstat describes a symbolic link itself and does not follow it to its target.
struct stat StatOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Runs the save as a user who may not write in the folder: as root in a child process
// that becomes another user, otherwise here after taking the folder's write permission.
bool SaveAsUserWithoutFolderRights(const char* fileName)
{
    // Permission bits don't hold root back, so root has to become another user to be refused; an
    // ordinary user can take the right from itself.
    if (geteuid() != 0) {
        fs::permissions(".", fs::perms::owner_write, fs::perm_options::remove);
        bool saved = SavePage(fileName);
        // The right is given back before returning, since without it files in the folder could be
        // neither created nor removed.
        fs::permissions(".", fs::perms::owner_write, fs::perm_options::add);
        return saved;
    }
    fs::permissions(".", fs::perms(0755));  // others may look in, not write
    // The child starts with a copy of the page in memory and can save it, while the parent keeps
    // its own user for the rest of the test.
    pid_t child = fork();
    // The group goes first, because after setuid the process may no longer change it. _exit ends
    // the child at once, without running the rest of the test or the fixture's destructors a
    // second time.
    if (child == 0)
        _exit(setgid(OTHER_USER) == 0 && setuid(OTHER_USER) == 0 && SavePage(fileName) ? 0 : 1);
    // -1 does not read as a normal exit, so if waitpid stores nothing the function answers false.
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PageSaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPageProgram();
        MakeUniformPage(BLANK_INDEX);
        // This save creates the file, so the old page is one the program wrote itself.
        ASSERT_TRUE(SavePage("duck.col"));
        oldPage = ReadFile("duck.col");
        MakeUniformPage(9);  // the colouring that is to be saved
        newPage = oldPage;
        // Old and new page differ from byte 1078 on, where the pixels start. Headers and colour
        // table are expected to be the same, which allows comparing whole files.
        std::fill(newPage.begin() + 1078, newPage.end(), 9);
    }

    ScratchDirectory scratch;
    Bytes oldPage, newPage;
};

TEST_F(PageSaving, the_new_page_replaces_the_old_file_keeping_its_mode)
{
    fs::permissions("duck.col", fs::perms(0640));
    // A replacement is a second file that exists beside the old one until it takes its name, so
    // its inode number must differ.
    ino_t before = StatOf("duck.col").st_ino;
    ASSERT_TRUE(SavePage("duck.col"));
    EXPECT_EQ(ReadFile("duck.col"), newPage);
    EXPECT_NE(StatOf("duck.col").st_ino, before) << "not replaced: written in place";
    // The mask drops the file type from st_mode and leaves the permission bits.
    EXPECT_EQ(StatOf("duck.col").st_mode & 07777, 0640u);
    EXPECT_FALSE(fs::exists("duck.col.tmp"));
}

TEST_F(PageSaving, a_page_of_another_owner_keeps_its_owner_where_this_process_may_give_it)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    ASSERT_EQ(chown("duck.col", OTHER_USER, OTHER_USER), 0);
    ASSERT_TRUE(SavePage("duck.col"));
    EXPECT_EQ(ReadFile("duck.col"), newPage);
    EXPECT_EQ(StatOf("duck.col").st_uid, OTHER_USER);
    EXPECT_EQ(StatOf("duck.col").st_gid, OTHER_USER);
}

TEST_F(PageSaving, where_the_folder_takes_no_new_file_the_page_is_written_in_place)
{
    struct Case {
        const char* what;
        std::function<bool()> save;
    };
    const Case cases[] = {
        {"a folder holds the temporary file's name",
         [] {
             fs::create_directory("duck.col.tmp");
             bool saved = SavePage("duck.col");
             fs::remove("duck.col.tmp");
             return saved;
         }},
        {"the folder is not writable but the page is", [] { return SaveAsUserWithoutFolderRights("duck.col"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before has saved the new page, so the old one is put back; otherwise a save
        // that wrote nothing would pass.
        WriteFile("duck.col", oldPage);
        // Write permission for others lets the other user write the page although the folder
        // refuses that user a new file.
        fs::permissions("duck.col", fs::perms(0666));
        struct stat before = StatOf("duck.col");
        ASSERT_TRUE(c.save());
        EXPECT_EQ(ReadFile("duck.col"), newPage);
        struct stat after = StatOf("duck.col");
        // The same inode means the file itself was written. Owner and mode are compared to show
        // that writing it changed neither.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_FALSE(fs::exists("duck.col.tmp"));
    }
}

TEST_F(PageSaving, a_longer_page_written_in_place_ends_where_the_page_ends)
{
    Bytes longer = oldPage;
    // Writing a shorter page over a longer file leaves the old tail unless the file is cut; here
    // 5000 bytes of 0x55 would remain.
    longer.resize(oldPage.size() + 5000, 0x55);
    WriteFile("duck.col", longer);
    fs::create_directory("duck.col.tmp");
    ASSERT_TRUE(SavePage("duck.col"));
    EXPECT_EQ(ReadFile("duck.col"), newPage);
}

TEST_F(PageSaving, a_page_neither_folder_nor_file_lets_be_written_is_not_saved_and_stays)
{
    // With the folder closed as well, read-only for everyone leaves neither way of saving open.
    fs::permissions("duck.col", fs::perms(0444));
    EXPECT_FALSE(SaveAsUserWithoutFolderRights("duck.col"));
    EXPECT_EQ(ReadFile("duck.col"), oldPage);
    EXPECT_FALSE(fs::exists("duck.col.tmp"));
}

TEST_F(PageSaving, a_page_behind_a_symbolic_link_is_saved_into_the_link_target)
{
    fs::create_directory("pages");
    fs::rename("duck.col", "pages/duck.col");
    // A relative link target is resolved from the folder of the link, so this one leads to
    // pages/duck.col.
    fs::create_symlink("pages/duck.col", "duck.col");
    ASSERT_TRUE(SavePage("duck.col"));
    // Renaming a new file onto the link's own name would turn the link into an ordinary file and
    // leave the target with the old page.
    EXPECT_TRUE(fs::is_symlink("duck.col"));
    EXPECT_EQ(ReadFile("pages/duck.col"), newPage);
    EXPECT_FALSE(fs::exists("duck.col.tmp"));
    EXPECT_FALSE(fs::exists("pages/duck.col.tmp"));
}

// A leftover "duck.col.tmp" of each kind, met at start.
TEST_F(PageSaving, at_start_a_complete_newer_leftover_replaces_the_page_and_any_other_is_removed)
{
    // Half of the file is far more than 1078 bytes, so its headers are intact and the missing
    // pixels are what gives it away.
    Bytes torn(newPage.begin(), newPage.begin() + newPage.size() / 2);
    Bytes notAPage = newPage;
    notAPage[0] = 'B', notAPage[1] = 'M';
    struct Case {
        const char* what;
        Bytes leftover;
        int ageSeconds;  // of the leftover against the page: > 0 older
        bool pageMissing;
        const Bytes* pageAfter;
    };
    const Case cases[] = {
        {"complete and newer", newPage, -10, false, &newPage},
        {"complete and newer, the page missing", newPage, 0, true, &newPage},
        {"complete but older", newPage, 10, false, &oldPage},
        {"cut short", torn, -10, false, &oldPage},
        {"not a page", notAPage, -10, false, &oldPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("duck.col", oldPage);
        WriteFile("duck.col.tmp", c.leftover);
        auto now = fs::last_write_time("duck.col");
        // The times are set explicitly because two files written in a row may get the same one.
        // The age is subtracted: -10 puts the leftover 10 seconds after the page.
        fs::last_write_time("duck.col.tmp", now - std::chrono::seconds(c.ageSeconds));
        // Removed only now, since the page's time was needed for the leftover.
        if (c.pageMissing)
            fs::remove("duck.col");
        RecoverPageLeftovers();
        EXPECT_FALSE(fs::exists("duck.col.tmp"));
        EXPECT_EQ(ReadFile("duck.col"), *c.pageAfter);
    }
}

TEST_F(PageSaving, at_start_the_leftover_of_a_linked_page_is_looked_for_beside_its_target)
{
    fs::create_directory("pages");
    fs::rename("duck.col", "pages/duck.col");
    fs::create_symlink("pages/duck.col", "duck.col");
    WriteFile("pages/duck.col.tmp", newPage);
    // Ten seconds newer, so its age qualifies it and the test turns on where the leftover is
    // looked for.
    fs::last_write_time("pages/duck.col.tmp", fs::last_write_time("pages/duck.col") + std::chrono::seconds(10));
    RecoverPageLeftovers();
    EXPECT_TRUE(fs::is_symlink("duck.col"));
    EXPECT_EQ(ReadFile("pages/duck.col"), newPage);
    EXPECT_FALSE(fs::exists("pages/duck.col.tmp"));
}

}  // namespace
