// The template bytes of the four dialogs, compared with bytes laid out here from the
// dialogs' tables (header, items on 4-byte boundaries, UTF-16 texts, zero padding).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/dialog_template.h"
#include "win32.h"

namespace {

// Lays out the expected bytes of each dialog template independently and compares them with what
// the program builds. The tables here hold sizes and positions in unscaled units; Expected scales
// them by the base units and writes them through Bytes, which handles byte order, text and
// padding. InitDialogTables has to run before a template is built from the program's tables.
// Further tests cover the system's base units, the alignment helper and a header that carries a
// font.
struct Control {
    int id;
    const char16_t* windowClass;
    const char16_t* text;
    int x, y, cx, cy;
    DWORD style;
};

// The index selects the program's dialog to compare with. Controls are listed in template order,
// since the comparison is byte for byte.
struct Dialog {
    int index;
    int cx, cy;
    std::vector<Control> controls;
};

// These leave out the bit that Expected adds to every control: ownerDrawn, for example, is written
// as 0x5000000B.
const DWORD ownerDrawn = 0x1000000B;
const DWORD radio = 0x10000004;
const DWORD icon = 0x10000003;
const DWORD centred = 0x10000001;

const std::vector<Dialog> dialogs = {
    {0, 180, 180,
     {{1, u"BUTTON", u"&Done", 39, 124, 104, 23, ownerDrawn},
      {110, u"BUTTON", u"&About", 39, 35, 104, 23, ownerDrawn},
      {111, u"BUTTON", u"&Printing Options", 39, 68, 104, 23, ownerDrawn}}},
    {1, 180, 180,
     {{112, u"BUTTON", u"", 39, 53, 105, 12, radio},
      {113, u"BUTTON", u"", 39, 70, 105, 12, radio},
      {114, u"BUTTON", u"", 39, 87, 105, 12, radio},
      {1, u"BUTTON", u"&OK", 64, 150, 48, 23, ownerDrawn}}},
    {2, 180, 180,
     {{2500, u"STATIC", u"MellowtintIcon", 82, 22, 16, 16, icon},
      {2501, u"STATIC", u"Mellowtint", 0, 48, 180, 9, centred},
      {2502, u"STATIC", u"Version 1.0", 0, 58, 180, 9, centred},
      {2503, u"STATIC", u"A colouring book for young children.", 0, 80, 180, 9, centred},
      {2504, u"STATIC", u"Made by the Mellowtint team", 0, 102, 180, 9, centred},
      {2505, u"STATIC", u"\u00A9 2026. All rights reserved.", 0, 111, 180, 9, centred},
      {2506, u"STATIC", u"All its pictures, sounds and music are its own.", 0, 89, 180, 9, centred},
      {2509, u"STATIC", u"Have fun colouring!", 0, 125, 180, 9, centred},
      {1, u"BUTTON", u"&OK", 64, 150, 48, 23, ownerDrawn}}},
    {3, 400, 300, {{1, u"BUTTON", u"&OK", 177, 272, 48, 23, ownerDrawn}}},
};

// Little-endian bytes as a dialog template holds them.
class Bytes {
public:
    // Writes the low byte first and drops anything above 16 bits, so 0x1234 becomes 34 12.
    void word(unsigned value) {
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    }
    // The low word goes first, so 0x80000040 is stored as 40 00 00 80.
    void dword(DWORD value) {
        word(value & 0xFFFF);
        word(value >> 16);
    }
    // The terminating zero is written even for an empty text, which therefore takes 2 bytes.
    void text(const char16_t* s) {
        for (; *s; s++)
            word(*s);
        word(0);
    }
    void align() {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    std::vector<unsigned char> bytes;
};

std::vector<unsigned char> Expected(const Dialog& dialog, int baseX, int baseY) {
    Bytes b;
    b.dword(0x80000000);  // pop-up only
    b.dword(0);
    b.word(static_cast<unsigned>(dialog.controls.size()));
    b.word(0);
    b.word(0);
    // Multiplying before dividing matters, as integer division drops the remainder: with a base of
    // 6, a table value of 39 gives 312 / 6 = 52, whereas 8 / 6 taken first would leave it at 39.
    b.word(dialog.cx * 8 / baseX);
    b.word(dialog.cy * 16 / baseY);
    b.word(0);  // menu
    b.word(0);  // class
    b.word(0);  // title
    for (const Control& c : dialog.controls) {
        // Padding goes before each item and not after the last one. In dialog 0 the header takes
        // 24 bytes and the first button 46, so the second button starts at 72 instead of 70.
        b.align();
        b.dword(c.style | 0x40000000);
        b.dword(0);
        b.word(c.x * 8 / baseX);
        b.word(c.y * 16 / baseY);
        b.word(c.cx * 8 / baseX);
        b.word(c.cy * 16 / baseY);
        b.word(c.id);
        b.text(c.windowClass);
        b.text(c.text);
        // Belongs to the item, so it comes before the next item's padding.
        b.word(0);  // no creation data
    }
    return b.bytes;
}

struct BaseUnits {
    int x, y;
};
void PrintTo(const BaseUnits& units, std::ostream* out) { *out << units.x << " x " << units.y; }

class DialogTemplateBytes : public ::testing::TestWithParam<BaseUnits> {
protected:
    // Runs before each parameter's test, so every set of base units starts with the tables filled.
    void SetUp() override { InitDialogTables(); }
};

TEST_P(DialogTemplateBytes, every_dialog_matches_its_table_and_the_rest_of_the_block_is_zero) {
    const BaseUnits units = GetParam();
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE("dialog " + std::to_string(dialog.index));
        // The horizontal unit goes in the low word and the vertical one in the high word, the same
        // packing GetDialogBaseUnits returns.
        HGLOBAL block = BuildDialogTemplateWithUnits(dialog.index, MAKELONG(units.x, units.y));
        ASSERT_NE(block, nullptr);
        ASSERT_GE(GlobalSize(block), static_cast<SIZE_T>(4096));
        const unsigned char* data = static_cast<const unsigned char*>(GlobalLock(block));
        const std::vector<unsigned char> expected = Expected(dialog, units.x, units.y);
        // Together with the size check above, keeps both the comparison and the scan of the
        // remaining bytes inside the block.
        ASSERT_LT(expected.size(), 4096u);
        EXPECT_EQ(std::vector<unsigned char>(data, data + expected.size()), expected);
        size_t nonZero = 0;
        // Bytes left over after the last item would not show in the comparison above, so the rest
        // of the first 4096 bytes is checked separately.
        for (size_t i = expected.size(); i < 4096; i++)
            nonZero += data[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        GlobalUnlock(block);
        // The builder hands over the block, and the test has to free it; data is not used after
        // the unlock.
        GlobalFree(block);
    }
}

// 8 x 16 keeps every table value; the others truncate.
INSTANTIATE_TEST_SUITE_P(BaseUnitChoices, DialogTemplateBytes,
                         ::testing::Values(BaseUnits{8, 16}, BaseUnits{6, 13}, BaseUnits{7, 15}, BaseUnits{9, 18}));

TEST(DialogTemplate, the_system_base_units_give_table_values_unchanged) {
    InitDialogTables();
    const LONG units = GetDialogBaseUnits();
    // The expected bytes below are computed for 8 x 16, so the test stops here if the host reports
    // other units.
    ASSERT_EQ(LOWORD(units), 8);
    ASSERT_EQ(HIWORD(units), 16);
    for (const Dialog& dialog : dialogs) {
        HGLOBAL block = BuildDialogTemplate(dialog.index);
        ASSERT_NE(block, nullptr);
        const unsigned char* data = static_cast<const unsigned char*>(GlobalLock(block));
        const std::vector<unsigned char> expected = Expected(dialog, 8, 16);
        EXPECT_EQ(std::vector<unsigned char>(data, data + expected.size()), expected) << dialog.index;
        GlobalUnlock(block);
        GlobalFree(block);
    }
}

TEST(DialogTemplate, align_to_dword_rounds_up_to_the_next_multiple_of_four) {
    // AlignToDword rounds an address, not an offset. The offsets in the table hold only because
    // the block itself starts on a 4-byte boundary.
    alignas(4) BYTE block[16];
    const int cases[][2] = {{0, 0}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {11, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(AlignToDword(block + c[0]), block + c[1]) << c[0];
}

TEST(DialogTemplate, a_header_with_the_set_font_flag_writes_point_size_and_face) {
    alignas(4) BYTE block[64] = {};
    const DialogHeader header = {0x80000040, 3, 4, 0, 0, u"", u"", u"Hi", 10, u"Ab"};
    // The 3 and 4 expected below come from the header, while 20 and 30 are the arguments passed
    // here; the zeros in the header are not what is written in their place.
    LPBYTE end = WriteDialogHeader(block, &header, 20, 30);
    Bytes b;
    b.dword(0x80000040);
    b.dword(0);
    b.word(0);
    b.word(3);
    b.word(4);
    b.word(20);
    b.word(30);
    b.word(0);
    b.word(0);
    b.text(u"Hi");
    // Point size and face follow the title directly, without padding between them.
    b.word(10);
    b.text(u"Ab");
    // The returned pointer is one past the last byte written: 22 bytes up to the title, 6 for
    // "Hi", 2 for the point size and 6 for "Ab" make 36.
    ASSERT_EQ(end - block, static_cast<ptrdiff_t>(b.bytes.size()));
    EXPECT_EQ(std::vector<unsigned char>(block, end), b.bytes);
}

}  // namespace
