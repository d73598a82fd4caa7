// The file calls: _lopen family and CreateFileA round trips, share-deny modes between
// opens in this process and in another one, missing files, backslash paths, renames and
// bad handles.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "child_process.h"
#include "kernel_roles.h"
#include "win32.h"

namespace kernel_test {

int open_file(const std::vector<std::string>& args) {
    HFILE file = _lopen(args.at(0).c_str(), std::atoi(args.at(1).c_str()));
    if (file != HFILE_ERROR) return 0;
    return GetLastError() == ERROR_SHARING_VIOLATION ? 1 : 2;
}

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kernel_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + directory).c_str()); }

    std::string path(const std::string& name) const { return directory + "/" + name; }
    void write_file(const std::string& name, const std::string& bytes) {
        HFILE file = _lcreat(path(name).c_str(), 0);
        ASSERT_NE(file, HFILE_ERROR);
        ASSERT_EQ(_lwrite(file, bytes.data(), UINT(bytes.size())), bytes.size());
        ASSERT_EQ(_lclose(file), 0);
    }

    std::string directory;
};

TEST_F(Files, bytes_written_with_lcreat_read_back_with_lopen_hread_and_llseek) {
    std::string bytes(70000, 'x');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    HFILE out = _lcreat(path("page.col").c_str(), 0);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(_hwrite(out, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
    EXPECT_EQ(_lclose(out), 0);

    HFILE in = _lopen(path("page.col").c_str(), OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    EXPECT_EQ(_llseek(in, 0, FILE_END), LONG(bytes.size()));
    EXPECT_EQ(_llseek(in, 14, FILE_BEGIN), 14);
    std::string back(bytes.size(), '\0');
    EXPECT_EQ(_hread(in, back.data(), LONG(back.size())), LONG(bytes.size() - 14)) << "a short read at the end";
    EXPECT_EQ(back.substr(0, bytes.size() - 14), bytes.substr(14));
    EXPECT_EQ(_lread(in, back.data(), 10), 0u) << "nothing after the end";
    EXPECT_EQ(_lwrite(in, "no", 2), UINT(HFILE_ERROR)) << "opened for reading only";
    EXPECT_EQ(_lclose(in), 0);
}

TEST_F(Files, lcreat_empties_an_existing_file_and_readwrite_updates_in_place) {
    write_file("printer.dta", "abcdefgh");
    HFILE file = _lopen(path("printer.dta").c_str(), OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_llseek(file, 2, FILE_BEGIN), 2);
    EXPECT_EQ(_lwrite(file, "XY", 2), 2u);
    EXPECT_EQ(_llseek(file, -1, FILE_CURRENT), 3);
    char c = 0;
    EXPECT_EQ(_lread(file, &c, 1), 1u);
    EXPECT_EQ(c, 'Y');
    _lclose(file);
    write_file("printer.dta", "1234");
    HANDLE h = CreateFileA(path("printer.dta").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(h, nullptr), 4u);
    char text[8] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(h, text, sizeof text, &read, nullptr));
    EXPECT_EQ(read, 4u);
    EXPECT_STREQ(text, "1234");
    EXPECT_TRUE(CloseHandle(h));
}

TEST_F(Files, a_missing_file_fails_with_file_not_found_and_creates_nothing) {
    SetLastError(0);
    EXPECT_EQ(_lopen(path("bones.col").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_lopen(path("bones.col").c_str(), OF_READWRITE | OF_SHARE_DENY_WRITE), HFILE_ERROR);
    EXPECT_EQ(CreateFileA(path("bones.col").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_NE(access(path("bones.col").c_str(), F_OK), 0);
    EXPECT_EQ(_lopen(path("no_such_dir/x").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
}

TEST_F(Files, backslashes_separate_directories) {
    ASSERT_EQ(mkdir(path("pages").c_str(), 0700), 0);
    write_file("pages/duck.col", "CO");
    std::string windows_path = directory + "\\pages\\duck.col";
    HFILE file = _lopen(windows_path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char sig[2];
    EXPECT_EQ(_lread(file, sig, 2), 2u);
    EXPECT_EQ(std::string(sig, 2), "CO");
    _lclose(file);
}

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
    if (second == HFILE_ERROR) EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    else _lclose(second);
    _lclose(first);
    HFILE again = _lopen(path("pig.col").c_str(), c.second);
    EXPECT_NE(again, HFILE_ERROR) << "closing the first open lifts its restriction";
    _lclose(again);
}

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
    EXPECT_EQ(child_process::run({"open_file", path("spider.col"), std::to_string(OF_READWRITE)}), 1);
    EXPECT_EQ(child_process::run({"open_file", path("spider.col"), std::to_string(OF_READ)}), 0);
    _lclose(held);
    EXPECT_EQ(child_process::run({"open_file", path("spider.col"), std::to_string(OF_READWRITE)}), 0);
}

TEST_F(Files, a_denied_create_leaves_the_file_as_it_was) {
    write_file("duck.col", "keep");
    HFILE held = _lopen(path("duck.col").c_str(), OF_READ | OF_SHARE_DENY_WRITE);
    ASSERT_NE(held, HFILE_ERROR);
    EXPECT_EQ(_lcreat(path("duck.col").c_str(), 0), HFILE_ERROR);
    char text[4];
    EXPECT_EQ(_lread(held, text, 4), 4u);
    EXPECT_EQ(std::string(text, 4), "keep");
    _lclose(held);
}

TEST_F(Files, move_file_replaces_only_when_asked_and_delete_removes) {
    write_file("new.col", "new");
    write_file("old.col", "old");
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
    EXPECT_EQ(GetLastError(), c.error);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    struct stat info {};
    long size = stat(path("song.mid").c_str(), &info) == 0 ? long(info.st_size) : -1;
    EXPECT_EQ(size, c.size_after);
}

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
    for (HFILE bad : {HFILE(0), HFILE(-1), HFILE(12345), HFILE(3)}) {
        EXPECT_EQ(_lread(bad, buffer, 4), UINT(HFILE_ERROR));
        EXPECT_EQ(_lwrite(bad, buffer, 4), UINT(HFILE_ERROR));
        EXPECT_EQ(_llseek(bad, 0, FILE_BEGIN), HFILE_ERROR);
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
        EXPECT_FALSE(ReadFile(HANDLE(intptr_t(bad)), buffer, 4, &count, nullptr));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    }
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
    EXPECT_EQ(GetCurrentDirectoryA(2, buffer), length + 1);
}

}  // namespace
}  // namespace kernel_test
