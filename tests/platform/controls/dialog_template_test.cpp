// Reading dialog templates: the program's four dialogs, ordinals, fonts, creation data,
// and templates that do not fit in their block.
#include "user/dialog_template.h"

#include <gtest/gtest.h>

#include "dialog_tables.h"

namespace {

using fixtures::TemplateBytes;

// A template parsed from a copy of exactly `size` bytes on the heap, so that a read past
// the end is caught by the address sanitizer as well as by the result. The copy lives as
// long as the result, whose creation data points into it.
struct ParsedPrefix {
    // Whoever holds the result must keep the whole struct. Moving it hands over the heap buffer at
    // the same address, so creation data stays valid, but in a copy it would still point into the
    // original's block.
    std::vector<std::byte> block;
    std::optional<user::DialogTemplate> dialog;
};

// Requires size <= bytes.size(), since the end iterator is computed without a check. Size 0 is
// allowed and parses an empty block.
ParsedPrefix parse_prefix(const std::vector<std::byte>& bytes, size_t size) {
    // The block is stored first with an empty result, and the parse then runs on the stored
    // member. Parsing `bytes` instead would tie creation data to the caller's vector and let a
    // read past `size` land in valid memory.
    ParsedPrefix parsed{{bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size)}, std::nullopt};
    parsed.dialog = user::parse_dialog_template(parsed.block);
    return parsed;
}

class ProgramDialogTemplate : public testing::TestWithParam<fixtures::DialogRecord> {};

TEST_P(ProgramDialogTemplate, reads_every_item_with_its_class_text_rectangle_and_style) {
    const fixtures::DialogRecord& record = GetParam();
    std::vector<std::byte> bytes = fixtures::build_template(record);
    ParsedPrefix parsed = parse_prefix(bytes, bytes.size());
    std::optional<user::DialogTemplate>& dialog = parsed.dialog;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->style, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(dialog->cx, record.cx);
    EXPECT_EQ(dialog->cy, record.cy);
    EXPECT_TRUE(dialog->menu.empty());
    EXPECT_TRUE(dialog->class_name.empty());
    EXPECT_EQ(dialog->title, "");
    EXPECT_FALSE(dialog->has_font);
    // This has to be an ASSERT: the loop takes its bound from the record and indexes the parsed
    // items with it, so a shorter list would be read out of range.
    ASSERT_EQ(dialog->items.size(), record.items.size());
    for (size_t i = 0; i < record.items.size(); ++i) {
        const fixtures::ItemRecord& expected = record.items[i];
        const user::DialogItemTemplate& item = dialog->items[i];
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(item.id, expected.id);
        // The record's style may leave out WS_CHILD, but the parsed item has to carry it.
        EXPECT_EQ(item.style, expected.style | WS_CHILD);
        EXPECT_FALSE(item.class_name.is_ordinal);
        EXPECT_EQ(item.class_name.text, expected.class_name);
        EXPECT_EQ(item.title.text, expected.text);
        EXPECT_EQ(item.x, expected.x);
        EXPECT_EQ(item.y, expected.y);
        EXPECT_EQ(item.cx, expected.cx);
        EXPECT_EQ(item.cy, expected.cy);
        EXPECT_TRUE(item.creation_data.empty());
    }
}

// Even the last byte must matter. An item ends with its creation data size word, present even when
// it is zero, so a block one byte short holds only half of that word. The test relies on
// build_template adding no padding after the last item, because a cut that removed only padding
// would still parse.
TEST_P(ProgramDialogTemplate, is_rejected_when_cut_short_anywhere) {
    std::vector<std::byte> bytes = fixtures::build_template(GetParam());
    // Starts with the empty block and stops before the full size, which is the one length that
    // must parse. Odd sizes cut a word in half.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(parse_prefix(bytes, size).dialog) << "cut to " << size << " of " << bytes.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(FourDialogs, ProgramDialogTemplate, testing::ValuesIn(fixtures::program_dialogs()),
                         [](const testing::TestParamInfo<fixtures::DialogRecord>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the list and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(DialogTemplate, reads_ordinals_font_and_creation_data_and_aligns_items_after_them) {
    TemplateBytes out;
    // DS_SETFONT announces that a point size and a face name follow the title. Without the flag
    // those bytes would be taken for the start of the first item.
    out.dword(WS_POPUP | DS_SETFONT);
    out.dword(0);
    out.word(2);
    // Position (5, 6) and size 100 x 50, in the order x, y, cx, cy.
    for (WORD v : {5, 6, 100, 50})
        out.word(v);
    out.ordinal(7);       // menu by ordinal
    out.text("MyClass");  // class by name
    out.text("Hello");
    out.word(9);
    out.text("Face");  // leaves the first item 2 bytes past a DWORD boundary
    out.align_to_dword();
    // The header takes 18 bytes, the menu ordinal 4, the class name 16, the title 12, the point
    // size 2 and the face name 10. That makes 62, so the padding puts the first item at 64.
    size_t first_item = out.size();
    out.dword(WS_CHILD | WS_VISIBLE);
    out.dword(0);
    // The item's x, y, cx and cy, then its id, 10.
    for (WORD v : {1, 2, 3, 4, 10})
        out.word(v);
    out.ordinal(0x0082);
    out.ordinal(2500);
    out.word(4);  // four bytes of creation data, this word included
    out.word(0xABCD);
    // The first item runs from 64 to 94, so two bytes of padding put the second at 96. A parser
    // that skipped the creation data without rounding up would read the next style two bytes
    // early.
    out.align_to_dword();  // the next item starts on the following boundary
    out.dword(WS_CHILD);
    out.dword(0);
    for (WORD v : {0, 0, 8, 8, 11})
        out.word(v);
    out.ordinal(0x0080);
    out.text("");
    out.word(0);

    ParsedPrefix parsed = parse_prefix(out.bytes(), out.size());
    std::optional<user::DialogTemplate>& dialog = parsed.dialog;
    ASSERT_TRUE(dialog);
    // Checks the template built here, not the parser: the item must really start on a boundary for
    // the rest to mean anything.
    EXPECT_EQ(first_item % 4, 0u);
    EXPECT_TRUE(dialog->menu.is_ordinal);
    EXPECT_EQ(dialog->menu.ordinal, 7);
    EXPECT_EQ(dialog->class_name.text, "MyClass");
    EXPECT_EQ(dialog->title, "Hello");
    EXPECT_TRUE(dialog->has_font);
    EXPECT_EQ(dialog->point_size, 9);
    EXPECT_EQ(dialog->face_name, "Face");
    EXPECT_EQ(dialog->x, 5);
    EXPECT_EQ(dialog->y, 6);
    ASSERT_EQ(dialog->items.size(), 2u);
    const user::DialogItemTemplate& icon = dialog->items[0];
    EXPECT_TRUE(icon.class_name.is_ordinal);
    EXPECT_STREQ(user::predefined_class_name(icon.class_name.ordinal), "static");
    EXPECT_TRUE(icon.title.is_ordinal);
    EXPECT_EQ(icon.title.ordinal, 2500);
    ASSERT_EQ(icon.creation_data.size(), 4u);
    // The creation data includes its own size word, so the bytes are 04 00 CD AB, and index 2 is
    // the low byte of 0xABCD.
    EXPECT_EQ(icon.creation_data[2], std::byte{0xCD});
    const user::DialogItemTemplate& button = dialog->items[1];
    EXPECT_EQ(button.id, 11);
    EXPECT_STREQ(user::predefined_class_name(button.class_name.ordinal), "button");
    EXPECT_TRUE(button.title.empty());
}

TEST(DialogTemplate, narrows_utf16_texts_to_latin1_and_marks_other_characters) {
    TemplateBytes out;
    fixtures::write_header(out, WS_POPUP, 10, 10);
    // A reference to the builder's own storage, so the resize below shortens the template itself
    // and the words that follow are appended at the cut.
    std::vector<std::byte>& bytes = out.bytes();
    // An empty title is just its terminator, one word of two bytes.
    bytes.resize(bytes.size() - 2);  // replace the empty title
    for (WORD unit : {0x41, 0xA9, 0x20AC, 0})
        out.word(unit);
    // The temporary's block is freed at the end of this statement, so creation data must not be
    // read from this result. The test looks only at the title.
    std::optional<user::DialogTemplate> dialog = parse_prefix(bytes, bytes.size()).dialog;
    ASSERT_TRUE(dialog);
    // 0x41 and 0xA9 fit in one byte and keep their values, while 0x20AC is above 0xFF and becomes
    // a question mark.
    EXPECT_EQ(dialog->title, "A\xA9?");
}

struct MalformedCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each one
    // writes a complete broken template into an empty builder.
    void (*damage)(TemplateBytes& out);
    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class MalformedTemplate : public testing::TestWithParam<MalformedCase> {};

// One button whose creation data announces `size` bytes; there are four (the size word and one more).
void one_item_with_creation_data(TemplateBytes& out, WORD size) {
    fixtures::write_header(out, WS_POPUP, 10, 10);
    fixtures::write_item(out, {1, "BUTTON", "OK", 0, 0, 5, 5, WS_VISIBLE});
    out.patch_word(fixtures::kItemCountOffset, 1);
    // Drops the zero size word that write_item put last, so that the announced size can take its
    // place. With 40 the data would run 36 bytes past the end; with 1 it would not even cover the
    // size word.
    out.bytes().resize(out.size() - 2);
    out.word(size);
    out.word(0);
}

TEST_P(MalformedTemplate, is_rejected) {
    TemplateBytes out;
    GetParam().damage(out);
    EXPECT_FALSE(parse_prefix(out.bytes(), out.size()).dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTemplate,
    testing::Values(
        MalformedCase{"item_count_larger_than_the_data",
                      [](TemplateBytes& out) {
                          fixtures::write_header(out, WS_POPUP, 10, 10);
                          fixtures::write_item(out, {1, "BUTTON", "OK", 0, 0, 5, 5, WS_VISIBLE});
                          // The count promises a second item, but the block ends after the first.
                          out.patch_word(fixtures::kItemCountOffset, 2);
                      }},
        MalformedCase{"title_without_terminator",
                      [](TemplateBytes& out) {
                          fixtures::write_header(out, WS_POPUP, 10, 10);
                          // Removes the terminator of the empty title. The lone 'A' then runs into
                          // the end of the block with no zero after it.
                          out.bytes().resize(out.size() - 2);
                          out.word('A');
                      }},
        MalformedCase{"creation_data_past_the_end", [](TemplateBytes& out) { one_item_with_creation_data(out, 40); }},
        MalformedCase{"creation_data_size_smaller_than_its_own_word",
                      [](TemplateBytes& out) { one_item_with_creation_data(out, 1); }},
        MalformedCase{"font_flag_without_font",
                      [](TemplateBytes& out) { fixtures::write_header(out, WS_POPUP | DS_SETFONT, 10, 10); }},
        MalformedCase{"extended_template_form",
                      [](TemplateBytes& out) {
                          // Version 1 followed by 0xFFFF is how the extended form begins. Read as
                          // a plain template, these words would be the style 0xFFFF0001, which
                          // does not include DS_SETFONT.
                          out.word(1);
                          out.word(0xFFFF);
                          // The 80 zero bytes are more than a plain header with no items, menu,
                          // class or title needs. The rejection therefore has to come from the
                          // signature and not from a lack of data.
                          for (int i = 0; i < 40; ++i)
                              out.word(0);
                      }}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

}  // namespace
