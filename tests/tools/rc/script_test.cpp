// The resource compiler: reading scripts (strings, file resources, ids, comments,
// defines, errors with their line) and building the binary resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "compile.h"
#include "script.h"

namespace {

// Checks the resource compiler in two stages: script text is parsed into strings and file entries,
// then compiled into binary resources. Parse names the script "test.rc" and gives "/res" as its
// directory, so expected errors start with that name and relative paths come out under that
// directory. The parser tests touch no files, while the file-based compiler tests write small
// inputs to a directory under the system's temporary path, and remove it at the end.
rc::Script Parse(const std::string& text) { return rc::parse_script(text, "test.rc", "/res"); }

rc::Id Name(const char* name) { return rc::Id{false, 0, name}; }
rc::Id Number(uint16_t n) { return rc::Id{true, n, ""}; }

// Gives an empty string when the script parses, so a bad script that is accepted fails the
// comparison with its expected message. Exceptions other than rc::Error pass through to the test
// framework.
std::string ErrorOf(const std::string& text) {
    try {
        Parse(text);
    } catch (const rc::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ResourceScript, reads_a_string_table_with_escapes_doubled_quotes_and_commas) {
    // The script holds both forms of an entry, with and without a comma after the id. The C++
    // literal's \\n reaches the parser as a backslash and an n, which it must turn into a line
    // break.
    rc::Script s = Parse(
        "// comment\n"
        "STRINGTABLE DISCARDABLE\n"
        "BEGIN\n"
        "    1 \"Start Up\"\n"
        "    2, \"Line\\nbreak and \"\"quotes\"\"\" /* inline */\n"
        "    0x10 \"sixteen\"\n"
        "END\n");
    ASSERT_EQ(s.strings.size(), 3u);
    EXPECT_EQ(s.strings[1], "Start Up");
    EXPECT_EQ(s.strings[2], "Line\nbreak and \"quotes\"");
    EXPECT_EQ(s.strings[16], "sixteen");
}

TEST(ResourceScript, reads_file_resources_with_name_and_number_ids_and_user_types) {
    // Covers how ids and paths are normalised: names are expected in upper case, a defined word is
    // replaced by its number, the doubled backslash becomes a slash, and an absolute path is not
    // put under /res.
    rc::Script s = Parse(
        "#define FILL_SOUND 7\n"
        "MellowtintIcon ICON \"icons/app.ico\"\n"
        "EditCursor CURSOR \"icons\\\\edit.cur\"\n"
        "TopBottomBorder BITMAP MOVEABLE PURE \"bitmaps/top.bmp\"\n"
        "91 BITMAP \"/abs/group.bmp\"\n"
        "FILL_SOUND WAVE \"sounds/fill.wav\"\n"
        "Blob RCDATA \"blob.bin\"\n");
    ASSERT_EQ(s.files.size(), 6u);
    struct Expected {
        rc::Kind kind;
        rc::Id name;
        std::string path;
    } expected[] = {
        {rc::Kind::Icon, Name("MELLOWTINTICON"), "/res/icons/app.ico"},
        {rc::Kind::Cursor, Name("EDITCURSOR"), "/res/icons/edit.cur"},
        {rc::Kind::Bitmap, Name("TOPBOTTOMBORDER"), "/res/bitmaps/top.bmp"},
        {rc::Kind::Bitmap, Number(91), "/abs/group.bmp"},
        {rc::Kind::Raw, Number(7), "/res/sounds/fill.wav"},
        {rc::Kind::Raw, Name("BLOB"), "/res/blob.bin"},
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.files[i].kind, expected[i].kind) << i;
        EXPECT_EQ(s.files[i].name, expected[i].name) << i;
        EXPECT_EQ(s.files[i].path, expected[i].path) << i;
    }
    // Both resources are of kind Raw and differ only in type: WAVE is kept as a name, while RCDATA
    // has the predefined number 10.
    EXPECT_EQ(s.files[4].type, Name("WAVE"));
    EXPECT_EQ(s.files[5].type, Number(10));
    EXPECT_EQ(s.files[4].line, 6);
}

// An unclosed table or comment is reported where it opens, not where the text runs out; a
// duplicate string is reported at its second definition. 70000 is refused because ids are 16 bits
// wide.
TEST(ResourceScript, reports_errors_with_the_file_and_line) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"STRINGTABLE\nBEGIN\n  1 \"unterminated\nEND\n", "test.rc:3: unterminated string"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  1 \"b\"\nEND\n", "test.rc:4: string 1 defined twice"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n", "test.rc:1: STRINGTABLE without END"},
        {"\nName BITMAP\n", "test.rc:2: expected a quoted file name"},
        {"/* open comment\n\n", "test.rc:1: unterminated comment"},
        {"70000 BITMAP \"x.bmp\"\n", "test.rc:1: id out of range: 70000"},
        {"#if 1\n", "test.rc:1: unsupported directive #if"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.script), c.message) << c.script;
}

TEST(ResourceCompiler, stores_strings_in_blocks_of_sixteen_counted_utf16_strings) {
    // Block number is id / 16 + 1 and the slot is id % 16, so string 1 goes to slot 1 of block 1
    // and string 17 to slot 1 of block 2.
    rc::Script s = Parse("STRINGTABLE\nBEGIN\n 1 \"Hi\"\n 17 \"\\351\"\nEND\n");
    // Replaces whatever the parser stored, so the check of the Latin-1 conversion below rests on
    // the compiler alone.
    s.strings[17] = "\xE9";  // Latin-1 e-acute
    std::vector<rc::Compiled> out = rc::compile(s);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Number(6));
    EXPECT_EQ(out[0].name, Number(1));
    std::vector<unsigned char> first(32, 0);  // 16 lengths; string 1 is "Hi"
    first = {0, 0, 2, 0, 'H', 0, 'i', 0};
    // The first 8 bytes are the empty slot 0, the length 2 and two characters; the 14 unused slots
    // add a zero length of 2 bytes each, 36 bytes in all.
    first.resize(8 + 14 * 2, 0);
    EXPECT_EQ(out[0].bytes, first);
    EXPECT_EQ(out[1].name, Number(2));
    // Bytes 0 and 1 are the length of empty slot 0, so slot 1 has its length at byte 2 and its
    // character at byte 4, widened to 00E9.
    EXPECT_EQ(out[1].bytes[2], 1u);
    EXPECT_EQ(out[1].bytes[4], 0xE9u);
    EXPECT_EQ(out[1].bytes[5], 0u);
}

TEST(ResourceCompiler, splits_a_cursor_file_into_its_image_and_group_with_the_hot_spot) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "mtrc_cursor_test";
    fs::create_directories(dir);
    // One 2 x 2 monochrome image (header, two colours, colour and mask rows), hot spot (1, 0).
    std::vector<unsigned char> image(40 + 8 + 8 + 8, 0);
    // The height field is 4 for a 2-pixel-high cursor because it counts the colour rows and the
    // mask rows together.
    image[0] = 40, image[4] = 2, image[8] = 4, image[12] = 1, image[14] = 1;
    // A 6-byte directory and one 16-byte entry put the image at offset 22. In a cursor file the
    // entry's two words before the size hold the hot spot, here 1 and 0.
    std::vector<unsigned char> file = {0, 0, 2, 0, 1, 0, 2, 2, 2, 0, 1, 0, 0, 0,
                                       uint8_t(image.size()), 0, 0, 0, 22, 0, 0, 0};
    file.insert(file.end(), image.begin(), image.end());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // compiler reads it.
    std::ofstream(dir / "c.cur", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

    rc::Script s = rc::parse_script("Pointer CURSOR \"c.cur\"\n", "test.rc", dir.string());
    std::vector<rc::Compiled> out = rc::compile(s);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Number(1));  // RT_CURSOR
    EXPECT_EQ(out[0].name, Number(1));
    // The hot spot moves from the file's directory entry to 4 bytes in front of the image data.
    ASSERT_EQ(out[0].bytes.size(), 4 + image.size());
    EXPECT_EQ(out[0].bytes[0], 1u) << "hot spot x";
    EXPECT_EQ(out[0].bytes[2], 0u) << "hot spot y";
    EXPECT_EQ(out[1].type, Number(12));  // RT_GROUP_CURSOR
    EXPECT_EQ(out[1].name, Name("POINTER"));
    ASSERT_EQ(out[1].bytes.size(), 6u + 14u);
    EXPECT_EQ(out[1].bytes[2], 2u) << "a cursor group";
    EXPECT_EQ(out[1].bytes[6], 2u) << "width";
    EXPECT_EQ(out[1].bytes[8], 4u) << "height counts both halves";
    // Must equal the number of the image resource in out[0], since this id is the group's link to
    // its image.
    EXPECT_EQ(out[1].bytes[18], 1u) << "the image id";

    // Parsing stands outside EXPECT_THROW and must succeed; the file's contents are refused only
    // when compiled.
    rc::Script twice = rc::parse_script("A BITMAP \"c.cur\"\n", "test.rc", dir.string());
    EXPECT_THROW(rc::compile(twice), rc::Error) << "a cursor file is no bitmap";
    fs::remove_all(dir);
}

TEST(ResourceCompiler, refuses_missing_files_and_duplicate_resources) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "mtrc_duplicate_test";
    fs::create_directories(dir);
    std::ofstream(dir / "a.wav") << "RIFF";
    EXPECT_THROW(rc::compile(rc::parse_script("1 WAVE \"nowhere.wav\"\n", "t.rc", dir.string())), rc::Error);
    EXPECT_THROW(rc::compile(rc::parse_script("1 WAVE \"a.wav\"\n1 WAVE \"a.wav\"\n", "t.rc", dir.string())), rc::Error);
    // Type and name together identify a resource, so number 1 may be used once under WAVE and once
    // under OTHER.
    EXPECT_NO_THROW(rc::compile(rc::parse_script("1 WAVE \"a.wav\"\n1 OTHER \"a.wav\"\n", "t.rc", dir.string())));
    fs::remove_all(dir);
}
