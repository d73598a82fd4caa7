// The resource script, the icon and the cursor: the message texts, one entry
// per resource with an existing file, a 32 x 32 256-colour icon and a 32 x 32
// monochrome cursor whose hot spot is its top-left pixel, which it draws.
#include <gtest/gtest.h>

#include <string>

#include "tests/resources/resource_files.h"

namespace {

using namespace resource_files;

// The parsed string table is compared as a whole map, so an extra id, such as 3, fails just as a
// missing or altered message does.
TEST(ResourceScript, holds_the_message_texts_with_their_ids)
{
    const ResourceScript script = ReadResourceScript();
    const std::map<int, std::string> expected = {
        {1, "Start Up"},
        {2, "Could not start timer."},
        {5, "Mellowtint"},
        {7, "This is not a Mellowtint page."},
        {8, "The file %s is missing."},
        {9, "All of the Mellowtint pages are missing or damaged. The program is unusable."},
    };
    EXPECT_EQ(script.strings, expected);
}

TEST(ResourceScript, every_entry_names_a_file_that_exists_and_every_sound_is_there)
{
    const ResourceScript script = ReadResourceScript();
    // The message is streamed only when the expectation fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(script.unknownLines.empty()) << script.unknownLines.front();
    // Entries are keyed by id, so a repeated id in the script replaces the earlier one and shows
    // up here as a count below 305.
    EXPECT_EQ(script.entries.size(), 33u + 8 + 224 + 38 + 2);
    for (const auto& [id, entry] : script.entries) {
        EXPECT_TRUE(entry.type == "BITMAP" || entry.type == "WAVE" || entry.type == "ICON" ||
                    entry.type == "CURSOR") << id;
        // ReadFile returns no bytes when the file cannot be opened, so a missing file and an empty
        // one both fail here.
        EXPECT_FALSE(ReadFile(entry.file).empty()) << id << " " << entry.file;
    }
    for (int id = 1; id <= 38; ++id) {
        const auto entry = script.entries.find(std::to_string(id));
        ASSERT_NE(entry, script.entries.end()) << id;
        EXPECT_EQ(entry->second.type, "WAVE");
    }
}

TEST(ResourceScript, the_icon_is_one_32_by_32_image_in_256_colours_with_its_mask)
{
    const ResourceScript script = ReadResourceScript();
    // This has to stop the test, because at() below would throw if the entry were absent.
    ASSERT_EQ(script.entries.count("MellowtintIcon"), 1u);
    EXPECT_EQ(script.entries.at("MellowtintIcon").type, "ICON");
    const Bytes ico = ReadFile(script.entries.at("MellowtintIcon").file);
    // 22 bytes are the 6-byte file header plus one 16-byte directory entry; 40 are the bitmap
    // header that follows. The fixed offsets read below depend on this.
    ASSERT_GE(ico.size(), 22u + 40);
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u) << "icon type";
    EXPECT_EQ(U16(ico, 4), 1u) << "one image";
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    const size_t size = U32(ico, 14), at = U32(ico, 18);
    ASSERT_EQ(at + size, ico.size());
    EXPECT_EQ(U32(ico, at), 40u);
    EXPECT_EQ(S32(ico, at + 4), 32);
    EXPECT_EQ(S32(ico, at + 8), 64) << "XOR and AND masks";
    EXPECT_EQ(U16(ico, at + 14), 8u);
    // Header, 256 palette entries of 4 bytes, one byte per pixel, then 32 mask rows of 32 bits: 40
    // + 1024 + 1024 + 128 = 2216.
    EXPECT_EQ(size, 40u + 1024 + 32 * 32 + 32 * 4);
}

TEST(ResourceScript, the_cursor_is_monochrome_32_by_32_and_paints_from_its_top_left_pixel)
{
    const ResourceScript script = ReadResourceScript();
    ASSERT_EQ(script.entries.count("EditCursor"), 1u);
    EXPECT_EQ(script.entries.at("EditCursor").type, "CURSOR");
    const Bytes cur = ReadFile(script.entries.at("EditCursor").file);
    ASSERT_GE(cur.size(), 22u + 40);
    EXPECT_EQ(U16(cur, 2), 2u) << "cursor type";
    EXPECT_EQ(U16(cur, 4), 1u);
    EXPECT_EQ(cur[6], 32);
    EXPECT_EQ(cur[7], 32);
    EXPECT_EQ(U16(cur, 10), 0u) << "hot spot x";
    EXPECT_EQ(U16(cur, 12), 0u) << "hot spot y";
    const size_t size = U32(cur, 14), at = U32(cur, 18);
    ASSERT_EQ(at + size, cur.size());
    EXPECT_EQ(S32(cur, at + 4), 32);
    EXPECT_EQ(S32(cur, at + 8), 64);
    EXPECT_EQ(U16(cur, at + 14), 1u);
    // Two 4-byte palette entries and two 128-byte masks give 304 bytes. With the image ending at
    // the end of the file, this keeps the unchecked mask indexing below in bounds.
    ASSERT_EQ(size, 40u + 8 + 128 + 128);
    // Rows are bottom-up: the top row is the last of each mask. A clear AND bit
    // means the pixel is drawn, not transparent.
    const size_t andMask = at + 40 + 8 + 128;
    // Row 31 starts 124 bytes into the mask, and the highest bit of a byte is its leftmost pixel.
    EXPECT_EQ(cur[andMask + 31 * 4] & 0x80, 0) << "the hot-spot pixel is part of the picture";
    int drawn = 0;
    for (size_t i = andMask; i < andMask + 128; ++i)
        for (int bit = 0; bit < 8; ++bit)
            drawn += !((cur[i] >> bit) & 1);
    // Out of 1024 pixels, 61 to 699 must be drawn, which rules out a nearly empty cursor and a
    // nearly solid block.
    EXPECT_GT(drawn, 60);
    EXPECT_LT(drawn, 700);
}

}  // namespace
