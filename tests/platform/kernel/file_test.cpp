// The file calls: _lopen family and CreateFileA round trips, share-deny modes between
// opens in this process and in another one, missing files, backslash paths, renames and
// replaces, final paths through links, file ends, attributes and times, and bad handles.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "child_process.h"
#include "kernel_roles.h"
#include "win32.h"

namespace kernel_test {

// The role a child process plays for share_modes_hold_between_processes: args hold a path and an
// _lopen mode in decimal. The result tells a share refusal (1) from any other failure (2), so a
// wrong path cannot pass for a conflict. The handle is not closed here; it goes when the process
// ends.
int open_file(const std::vector<std::string>& args) {
    HFILE file = _lopen(args.at(0).c_str(), std::atoi(args.at(1).c_str()));
    if (file != HFILE_ERROR) return 0;
    return GetLastError() == ERROR_SHARING_VIOLATION ? 1 : 2;
}

namespace {

// Gives each test an empty directory of its own, so names such as duck.col can recur between
// tests, and a name not yet written is sure to be missing.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kernel_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
    }
    // Takes away whatever a test left, subdirectories, links and read-only files included:
    // removing a file needs write permission on its directory, not on the file.
    void TearDown() override { std::system(("rm -rf " + directory).c_str()); }

    std::string path(const std::string& name) const { return directory + "/" + name; }
    // Makes or empties the file through the layer itself and closes it, since a handle left open
    // could make a later open in the test a share conflict. A failed ASSERT ends only this helper,
    // not the test that called it.
    void write_file(const std::string& name, const std::string& bytes) {
        HFILE file = _lcreat(path(name).c_str(), 0);
        ASSERT_NE(file, HFILE_ERROR);
        ASSERT_EQ(_lwrite(file, bytes.data(), UINT(bytes.size())), bytes.size());
        ASSERT_EQ(_lclose(file), 0);
    }

    std::string directory;
};

TEST_F(Files, bytes_written_with_lcreat_read_back_with_lopen_hread_and_llseek) {
    // 70000 is more than 65535, so a count cut to 16 bits would show. The bytes step by 7 modulo
    // 256 and repeat only every 256, so data read from a wrong offset differs: byte 0 is 0, byte
    // 14 is 98.
    std::string bytes(70000, 'x');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    HFILE out = _lcreat(path("page.col").c_str(), 0);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(_hwrite(out, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
    EXPECT_EQ(_lclose(out), 0);

    HFILE in = _lopen(path("page.col").c_str(), OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    // Seeking returns the new position, so a seek to the end gives the size, 70000; the next one
    // places the read 14 bytes in.
    EXPECT_EQ(_llseek(in, 0, FILE_END), LONG(bytes.size()));
    EXPECT_EQ(_llseek(in, 14, FILE_BEGIN), 14);
    std::string back(bytes.size(), '\0');
    // Asks for 70000 bytes where 69986 are left: the count returned is what was read, and the tail
    // of the buffer keeps its zeros.
    EXPECT_EQ(_hread(in, back.data(), LONG(back.size())), LONG(bytes.size() - 14)) << "a short read at the end";
    EXPECT_EQ(back.substr(0, bytes.size() - 14), bytes.substr(14));
    EXPECT_EQ(_lread(in, back.data(), 10), 0u) << "nothing after the end";
    // _lwrite returns an unsigned count, so its failure is HFILE_ERROR, -1, converted to UINT.
    EXPECT_EQ(_lwrite(in, "no", 2), UINT(HFILE_ERROR)) << "opened for reading only";
    EXPECT_EQ(_lclose(in), 0);
}

TEST_F(Files, lcreat_empties_an_existing_file_and_readwrite_updates_in_place) {
    write_file("printer.dta", "abcdefgh");
    HFILE file = _lopen(path("printer.dta").c_str(), OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    // The pointer goes to 2, the write makes abXYefgh and leaves it at 4, and one step back from
    // there is 3, where the Y stands. Reads and writes thus share one pointer.
    EXPECT_EQ(_llseek(file, 2, FILE_BEGIN), 2);
    EXPECT_EQ(_lwrite(file, "XY", 2), 2u);
    EXPECT_EQ(_llseek(file, -1, FILE_CURRENT), 3);
    char c = 0;
    EXPECT_EQ(_lread(file, &c, 1), 1u);
    EXPECT_EQ(c, 'Y');
    _lclose(file);
    // Four bytes over a file of eight: had the create not emptied it, the size below would be 8
    // and the text 1234efgh.
    write_file("printer.dta", "1234");
    HANDLE h = CreateFileA(path("printer.dta").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(h, nullptr), 4u);
    // Zeroed and longer than the file, so the four bytes read end in a terminator for the string
    // comparison, and the count shows a short read.
    char text[8] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(h, text, sizeof text, &read, nullptr));
    EXPECT_EQ(read, 4u);
    EXPECT_STREQ(text, "1234");
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(Files, a_missing_file_fails_with_file_not_found_and_creates_nothing) {
    // Clears the code first, so that the one checked below must come from the failed open.
    SetLastError(0);
    EXPECT_EQ(_lopen(path("bones.col").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_lopen(path("bones.col").c_str(), OF_READWRITE | OF_SHARE_DENY_WRITE), HFILE_ERROR);
    EXPECT_EQ(CreateFileA(path("bones.col").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // Asks the system directly, not the layer under test, whether one of the failed opens, the one
    // for writing among them, left a file behind.
    EXPECT_NE(access(path("bones.col").c_str(), F_OK), 0);
    EXPECT_EQ(_lopen(path("no_such_dir/x").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
}

TEST_F(Files, backslashes_separate_directories) {
    ASSERT_EQ(mkdir(path("pages").c_str(), 0700), 0);
    write_file("pages/duck.col", "CO");
    // The path mixes both separators. To POSIX a backslash is an ordinary character of a name, so
    // without translation this would look in /tmp for one file with backslashes in its name.
    std::string windows_path = directory + "\\pages\\duck.col";
    HFILE file = _lopen(windows_path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char sig[2];
    EXPECT_EQ(_lread(file, sig, 2), 2u);
    EXPECT_EQ(std::string(sig, 2), "CO");
    _lclose(file);
}

// Two _lopen modes, access and share bits together, applied to one file in this order, and whether
// the second open succeeds while the first is held.
struct ShareCase {
    int first, second;
    bool second_opens;
};

class ShareModes : public Files, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareModes, a_second_open_is_refused_exactly_when_the_modes_conflict) {
    write_file("pig.col", "data");
    const ShareCase& c = GetParam();
    HFILE first = _lopen(path("pig.col").c_str(), c.first);
    ASSERT_NE(first, HFILE_ERROR);
    HFILE second = _lopen(path("pig.col").c_str(), c.second);
    EXPECT_EQ(second != HFILE_ERROR, c.second_opens);
    // Read straight after the refused open, before another call can change the code; an open that
    // succeeded is closed instead, so that only the first handle is left.
    if (second == HFILE_ERROR) EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    else _lclose(second);
    _lclose(first);
    HFILE again = _lopen(path("pig.col").c_str(), c.second);
    EXPECT_NE(again, HFILE_ERROR) << "closing the first open lifts its restriction";
    _lclose(again);
}

// A conflict counts in both directions: what the second asks for against what the first denies,
// and what the second denies against what the first already has. In the third row the first open
// denies nothing, yet it may write, so a second that denies writing is refused. A mode with no
// share bits denies nothing here, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ShareModes,
    ::testing::Values(ShareCase{OF_READ | OF_SHARE_DENY_WRITE, OF_READ | OF_SHARE_DENY_WRITE, true},
                      ShareCase{OF_READ | OF_SHARE_DENY_WRITE, OF_READWRITE, false},
                      ShareCase{OF_READWRITE, OF_READ | OF_SHARE_DENY_WRITE, false},
                      ShareCase{OF_READWRITE | OF_SHARE_DENY_WRITE, OF_READ, true},
                      ShareCase{OF_READ | OF_SHARE_EXCLUSIVE, OF_READ, false},
                      ShareCase{OF_READ, OF_READ | OF_SHARE_EXCLUSIVE, false},
                      ShareCase{OF_READ | OF_SHARE_DENY_READ, OF_READ, false},
                      ShareCase{OF_READ | OF_SHARE_DENY_READ, OF_WRITE, true},
                      ShareCase{OF_READ | OF_SHARE_DENY_NONE, OF_READWRITE | OF_SHARE_DENY_NONE, true},
                      ShareCase{OF_READ, OF_READWRITE, true}));

TEST_F(Files, share_modes_hold_between_processes) {
    write_file("spider.col", "data");
    HFILE held = _lopen(path("spider.col").c_str(), OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_NE(held, HFILE_ERROR);
    // The result must be 1, a sharing violation, so the denial has to reach beyond the memory of
    // the process that holds the file. Reading is still allowed, and closing the handle lifts the
    // denial for other processes too.
    EXPECT_EQ(child_process::run({"open_file", path("spider.col"), std::to_string(OF_READWRITE)}), 1);
    EXPECT_EQ(child_process::run({"open_file", path("spider.col"), std::to_string(OF_READ)}), 0);
    _lclose(held);
    EXPECT_EQ(child_process::run({"open_file", path("spider.col"), std::to_string(OF_READWRITE)}), 0);
}

TEST_F(Files, a_denied_create_leaves_the_file_as_it_was) {
    write_file("duck.col", "keep");
    HFILE held = _lopen(path("duck.col").c_str(), OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_NE(held, HFILE_ERROR);
    // The share check has to come before the file is emptied: a create that truncated first and
    // was refused afterwards would leave nothing for the held handle to read.
    EXPECT_EQ(_lcreat(path("duck.col").c_str(), 0), HFILE_ERROR);
    char text[4];
    EXPECT_EQ(_lread(held, text, 4), 4u);
    EXPECT_EQ(std::string(text, 4), "keep");
    _lclose(held);
}

TEST_F(Files, move_file_replaces_only_when_asked_and_delete_removes) {
    write_file("new.col", "new");
    write_file("old.col", "old");
    // Without the flag an existing target makes the move fail, and the source must stay where it
    // is, since the next call moves it.
    EXPECT_FALSE(MoveFileExA(path("new.col").c_str(), path("old.col").c_str(), 0));
    EXPECT_TRUE(MoveFileExA(path("new.col").c_str(), path("old.col").c_str(), MOVEFILE_REPLACE_EXISTING));
    HFILE file = _lopen(path("old.col").c_str(), OF_READ);
    char text[3];
    EXPECT_EQ(_lread(file, text, 3), 3u);
    EXPECT_EQ(std::string(text, 3), "new");
    _lclose(file);
    EXPECT_TRUE(DeleteFileA(path("old.col").c_str()));
    EXPECT_FALSE(DeleteFileA(path("old.col").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, replace_file_takes_the_replaced_files_place_and_mode_and_refuses_what_it_may_not_replace) {
    write_file("old.col", "old");
    write_file("new.col", "new");
    // Gives the replaced file a mode of its own, which the file that takes its place must end up
    // with.
    chmod(path("old.col").c_str(), 0640);
    ASSERT_TRUE(ReplaceFileA(path("old.col").c_str(), path("new.col").c_str(), nullptr, REPLACEFILE_WRITE_THROUGH,
                             nullptr, nullptr));
    struct stat info {};
    ASSERT_EQ(stat(path("old.col").c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_size, 3);
    EXPECT_NE(access(path("new.col").c_str(), F_OK), 0);

    // The successful replace used up new.col, so it is made again; the failure below can then only
    // be due to the missing target.
    write_file("new.col", "new");
    EXPECT_FALSE(ReplaceFileA(path("missing.col").c_str(), path("new.col").c_str(), nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    if (geteuid() != 0) {  // root may write any file
        // A POSIX rename asks for write permission on the directory alone and would succeed here,
        // so the refusal must come from a look at the replaced file's own mode.
        chmod(path("old.col").c_str(), 0444);
        EXPECT_FALSE(ReplaceFileA(path("old.col").c_str(), path("new.col").c_str(), nullptr, 0, nullptr, nullptr));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    }
}

TEST_F(Files, the_final_path_of_an_open_file_goes_through_links_and_says_the_size_it_needs) {
    write_file("page.col", "x");
    ASSERT_EQ(symlink(path("page.col").c_str(), path("link.col").c_str()), 0);
    HANDLE file = CreateFileA(path("link.col").c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string target = path("page.col");
    char small[4];
    // The two results count differently: with a buffer too small it is the size needed, terminator
    // included; with one that fits it is the length without it. For
    // /tmp/kernel_test_XXXXXX/page.col that is 33, then 32.
    EXPECT_EQ(GetFinalPathNameByHandleA(file, small, sizeof small, 0), DWORD(target.size() + 1));
    char name[MAX_PATH];
    EXPECT_EQ(GetFinalPathNameByHandleA(file, name, sizeof name, 0), DWORD(target.size()));
    EXPECT_EQ(std::string(name), target);
    CloseHandle(file);
}

TEST_F(Files, set_end_of_file_cuts_the_file_at_the_file_pointer) {
    write_file("page.col", "0123456789");
    HANDLE file = CreateFileA(path("page.col").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD written = 0;
    // The write alone would leave ten bytes, abc3456789. It moves the pointer to 3, and that is
    // where SetEndOfFile cuts.
    ASSERT_TRUE(WriteFile(file, "abc", 3, &written, nullptr));
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 3u);
    CloseHandle(file);
}

TEST_F(Files, file_attributes_give_the_kind_size_and_times_that_compare_in_order) {
    write_file("old.col", "old");
    write_file("new.col", "newer");
    // Access time, then modification time, in seconds since 1970. Setting old.col back to 2001
    // puts the two files in order without a pause between their writes.
    timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, path("old.col").c_str(), times, 0);
    WIN32_FILE_ATTRIBUTE_DATA older{}, newer{}, folder{};
    ASSERT_TRUE(GetFileAttributesExA(path("old.col").c_str(), GetFileExInfoStandard, &older));
    ASSERT_TRUE(GetFileAttributesExA(path("new.col").c_str(), GetFileExInfoStandard, &newer));
    ASSERT_TRUE(GetFileAttributesExA(directory.c_str(), GetFileExInfoStandard, &folder));
    EXPECT_EQ(newer.nFileSizeLow, 5u);
    EXPECT_EQ(newer.dwFileAttributes, DWORD(FILE_ATTRIBUTE_NORMAL));
    // Tested as a bit, as a directory may carry other attributes besides.
    EXPECT_TRUE(folder.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // 2001-09-09 01:46:40 UTC in 100-nanosecond steps since 1601.
    EXPECT_EQ(uint64_t(older.ftLastWriteTime.dwHighDateTime) << 32 | older.ftLastWriteTime.dwLowDateTime,
              (1000000000ull + 11644473600ull) * 10000000ull);
    EXPECT_EQ(CompareFileTime(&older.ftLastWriteTime, &newer.ftLastWriteTime), -1);
    EXPECT_EQ(CompareFileTime(&newer.ftLastWriteTime, &older.ftLastWriteTime), 1);
    EXPECT_EQ(CompareFileTime(&older.ftLastWriteTime, &older.ftLastWriteTime), 0);
    EXPECT_FALSE(GetFileAttributesExA(path("missing.col").c_str(), GetFileExInfoStandard, &older));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

// What one creation disposition does with song.mid there or not. A size_after of 4 means the bytes
// of MThd were left alone, 0 that the file is new or was emptied.
struct DispositionCase {
    DWORD disposition;
    bool file_there;
    bool opens;
    DWORD error;        // GetLastError after the call
    long size_after;    // -1: no file
};

class Dispositions : public Files, public ::testing::WithParamInterface<DispositionCase> {};

TEST_P(Dispositions, create_file_opens_creates_or_truncates_as_asked) {
    const DispositionCase& c = GetParam();
    if (c.file_there) write_file("song.mid", "MThd");
    HANDLE h = CreateFileA(path("song.mid").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
    // Checked after success as well, so CreateFileA must set the code on every path. It is read
    // before CloseHandle, which could change it.
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    struct stat info {};
    long size = stat(path("song.mid").c_str(), &info) == 0 ? long(info.st_size) : -1;
    EXPECT_EQ(size, c.size_after);
}

// CREATE_ALWAYS and OPEN_ALWAYS both succeed on an existing file and both report
// ERROR_ALREADY_EXISTS; only the size, 0 against 4, tells them apart. CREATE_NEW is refused there
// and leaves the file whole.
INSTANTIATE_TEST_SUITE_P(
    Table, Dispositions,
    ::testing::Values(DispositionCase{OPEN_EXISTING, true, true, ERROR_SUCCESS, 4},
                      DispositionCase{OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, -1},
                      DispositionCase{CREATE_NEW, false, true, ERROR_SUCCESS, 0},
                      DispositionCase{CREATE_NEW, true, false, ERROR_FILE_EXISTS, 4},
                      DispositionCase{CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
                      DispositionCase{CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
                      DispositionCase{OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 4},
                      DispositionCase{OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
                      DispositionCase{TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, 0},
                      DispositionCase{TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, -1}));

TEST(FileHandles, closed_and_made_up_handles_fail_without_harm) {
    char buffer[4];
    DWORD count = 0;
    // 0 and 3 are also plausible POSIX descriptor numbers, so a layer that passed a handle
    // straight on as a descriptor could reach a real file; -1 is HFILE_ERROR itself, as a caller
    // would have it after a failed open.
    for (HFILE bad : {HFILE(0), HFILE(-1), HFILE(12345), HFILE(3)}) {
        EXPECT_EQ(_lread(bad, buffer, 4), UINT(HFILE_ERROR));
        EXPECT_EQ(_lwrite(bad, buffer, 4), UINT(HFILE_ERROR));
        EXPECT_EQ(_llseek(bad, 0, FILE_BEGIN), HFILE_ERROR);
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
        // Widening through intptr_t keeps the sign, so -1 becomes INVALID_HANDLE_VALUE.
        EXPECT_FALSE(ReadFile(HANDLE(intptr_t(bad)), buffer, 4, &count, nullptr));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    }
    // A live handle of another kind: the read must look at the kind and not only at whether the
    // handle exists, and its failure must leave the mutex open for the CloseHandle below.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    EXPECT_FALSE(ReadFile(mutex, buffer, 4, &count, nullptr)) << "a mutex is not a file";
    EXPECT_TRUE(CloseHandle(mutex));
    EXPECT_FALSE(CloseHandle(mutex)) << "closed twice";
}

TEST(CurrentDirectory, reports_the_working_directory_and_the_size_it_needs) {
    char buffer[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    char expected[4096];
    ASSERT_NE(getcwd(expected, sizeof expected), nullptr);
    EXPECT_EQ(length, strlen(expected));
    EXPECT_STREQ(buffer, expected);
    // Two bytes hold no path but the root, so from any longer working directory the call returns
    // the size it needs, one more than the length because of the terminator.
    EXPECT_EQ(GetCurrentDirectoryA(2, buffer), length + 1);
}

}  // namespace
}  // namespace kernel_test
