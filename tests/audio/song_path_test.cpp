// The song's full path: "directory\name", never longer than MAX_PATH - 1 characters.
#include <gtest/gtest.h>

#include <string>

#include "audio/song_path.h"

namespace {

// Checks how Set builds the path, and that its result and the stored path agree: true with the
// joined text, or false with an empty string, never a truncated path.
TEST(SongPath, set_joins_directory_and_name_with_a_backslash) {
    SongPath song;
    EXPECT_STREQ(song.path, "");
    EXPECT_TRUE(song.Set("mellowtint.mid", "C:\\games"));
    EXPECT_STREQ(song.path, "C:\\games\\mellowtint.mid");
    EXPECT_STREQ(song.name, "mellowtint.mid");
}

TEST(SongPath, path_that_would_not_fit_is_left_empty) {
    const std::string name = "mellowtint.mid";
    struct Case {
        size_t directory_length;
        bool fits;
    };
    // MAX_PATH is 260 and the name has 14 characters: a directory of 244 gives 244 + 1 + 14 = 259,
    // leaving room for the terminating null, while 245 does not.
    const Case cases[] = {{MAX_PATH - 2 - name.size(), true}, {MAX_PATH - 1 - name.size(), false}, {MAX_PATH + 40, false}};
    for (const Case& c : cases) {
        SongPath song;
        std::string directory(c.directory_length, 'd');
        EXPECT_EQ(song.Set(name.c_str(), directory.c_str()), c.fits) << c.directory_length;
        EXPECT_EQ(std::string(song.path), c.fits ? directory + "\\" + name : "") << c.directory_length;
    }
}

}  // namespace
