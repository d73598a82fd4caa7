// Page files: 1-bit line art and 8-bit pages loaded, the 8-bit page saved, bad files
// refused with their messages, and a save that fails leaving the old file as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "page/page_buffers.h"
#include "page/page_file.h"
#include "page/palette.h"
#include "tests/page/page_test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

constexpr int MONO_ROW = 84;  // 660 pixels padded to 32 bits

// Writes the low byte first, as bitmap headers store numbers: 0x1234 becomes 34 12. The vector
// must already reach at + 2, because indexing doesn't grow it.
void Put16(Bytes& b, size_t at, unsigned v)
{
    b[at] = BYTE(v);
    b[at + 1] = BYTE(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
// The shift binds tighter than the or, so the second byte lands in bits 8 to 15 before the two are
// joined.
unsigned Get16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

// A file that can't be opened gives an empty vector, which then fails the caller's comparison
// instead of throwing.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Replaces what the file held. The stream is closed when the function returns, so a load right
// after it sees the whole file.
void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Fills the 14-byte file header and the 40-byte info header behind it. The caller sizes the vector
// first, because the length field at 2 is taken from file.size(). The compression field at 30 is
// not written and stays at the caller's zero.
void PutHeaders(Bytes& file, uint32_t dataOffset, unsigned bits, uint32_t imageSize, unsigned cleared)
{
    file[0] = 'C';
    file[1] = 'O';
    Put32(file, 2, uint32_t(file.size()));
    Put16(file, 6, cleared);
    Put16(file, 8, 0x1234);  // the other reserved word travels unread
    Put32(file, 10, dataOffset);
    Put32(file, 14, 40);
    Put32(file, 18, 660);
    Put32(file, 22, 460);
    Put16(file, 26, 1);
    Put16(file, 28, bits);
    Put32(file, 34, imageSize);
    Put32(file, 38, 2835);
    Put32(file, 42, 2835);
    // For an 8-bit bitmap, 0 colours used stands for the full table of 256; a 1-bit page names its
    // two.
    Put32(file, 46, bits == 1 ? 2 : 0);
}

// A 1-bit page whose set bits are where blank(x, y) holds. Its two-entry colour table
// declares bit 1 black and bit 0 white, the other way round from what the loader makes
// of them, and the pixels start 10 bytes after it. Padding bits are set.
Bytes MonoPage(const std::function<bool(int, int)>& blank, unsigned cleared = 0)
{
    // 62 is 14 + 40 bytes of headers and two 4-byte colours. With the extra 10, a loader that
    // computed the pixel position instead of reading it from the header would start too early.
    const uint32_t offset = 62 + 10;
    Bytes file(offset + MONO_ROW * 460, 0);
    PutHeaders(file, offset, 1, MONO_ROW * 460, cleared);
    Put32(file, 54, 0x00FFFFFF);
    Put32(file, 58, 0x00000000);
    // Rows are stored bottom-up: row 0 of the file is y = 459 of the page.
    for (int row = 0; row < 460; ++row) {
        BYTE* bytes = &file[offset + size_t(row) * MONO_ROW];
        memset(bytes + 82, 0xFF, 2);
        for (int x = 0; x < 660; ++x)
            if (blank(x, 459 - row))
                bytes[x / 8] |= BYTE(0x80 >> (x % 8));
    }
    return file;
}

// The leftmost pixel is the top bit of its byte: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
// The pixel offset is read from the header, so this serves the supplied pages as well as those
// from MonoPage.
bool MonoBitIsSet(const Bytes& mono, int x, int y)
{
    const size_t at = Get32(mono, 10) + size_t(459 - y) * MONO_ROW + x / 8;
    return (mono[at] >> (7 - x % 8)) & 1;
}

// The saved file is the 8-bit page of the 1-bit one: header, the program's palette as
// its colour table, and 0 or 225 for each bit.
void ExpectEightBitPageOf(const Bytes& mono, const Bytes& saved)
{
    // 304678 is 14 + 40 bytes of headers, 256 * 4 bytes of colours and 660 * 460 pixels. The
    // pixels therefore start at 1078.
    ASSERT_EQ(saved.size(), 304678u);
    EXPECT_EQ(saved[0], 'C');
    EXPECT_EQ(saved[1], 'O');
    EXPECT_EQ(Get32(saved, 2), 304678u);
    // The word at 6 carries the cleared mark, so it has to match the source file and not a fixed
    // value.
    EXPECT_EQ(Get16(saved, 6), Get16(mono, 6));
    EXPECT_EQ(Get32(saved, 10), 1078u);
    EXPECT_EQ(Get32(saved, 14), 40u);
    EXPECT_EQ(Get32(saved, 18), 660u);
    EXPECT_EQ(Get32(saved, 22), 460u);
    EXPECT_EQ(Get16(saved, 26), 1u);
    EXPECT_EQ(Get16(saved, 28), 8u);
    EXPECT_EQ(Get32(saved, 30), 0u);
    EXPECT_EQ(Get32(saved, 34), 303600u);
    EXPECT_EQ(Get32(saved, 46), 0u);
    // The fourth byte of an entry is not compared here; the four whole-entry checks below cover it
    // for their indices.
    for (int i = 0; i < 256; ++i) {
        const BYTE* quad = &saved[54 + 4 * i];
        ASSERT_EQ(quad[0], pagePalette[i].blue) << i;
        ASSERT_EQ(quad[1], pagePalette[i].green) << i;
        ASSERT_EQ(quad[2], pagePalette[i].red) << i;
    }
    EXPECT_EQ(Get32(saved, 54 + 4 * 225), 0x00EFEFEFu);  // blue, green, red, reserved
    EXPECT_EQ(Get32(saved, 54 + 4 * 226), 0u);
    EXPECT_EQ(Get32(saved, 54 + 4 * 254), 0u);
    EXPECT_EQ(Get32(saved, 54 + 4 * 255), 0x00FFFFFFu);
    // ASSERT leaves at the first wrong pixel, where EXPECT could report up to 303600 of them.
    for (int y = 0; y < 460; ++y)
        for (int x = 0; x < 660; ++x)
            ASSERT_EQ(saved[1078 + size_t(459 - y) * 660 + x], MonoBitIsSet(mono, x, y) ? 225 : 0)
                << x << "," << y;
}

class PageFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPageProgram();
        TakeShownMessageBoxes();
    }

    // The page record and lpDib as they are now.
    Bytes Snapshot() const
    {
        // Joined into one vector, the two headers and the pixels can be compared with a single ==,
        // so a change in any field of them counts.
        Bytes b(sizeof pageFileHeader + sizeof pageInfo + PAGE_BYTES);
        memcpy(b.data(), &pageFileHeader, sizeof pageFileHeader);
        memcpy(b.data() + sizeof pageFileHeader, &pageInfo, sizeof pageInfo);
        memcpy(b.data() + sizeof pageFileHeader + sizeof pageInfo, lpDib, PAGE_BYTES);
        return b;
    }

    // A coloured 8-bit page as SavePage writes it, from a page that was loaded.
    Bytes ColouredPageFile()
    {
        // The load comes first because it fills the page record that SavePage writes out; the
        // pixels are then overwritten in memory.
        WriteFile("duck.col", MonoPage([](int x, int y) { return (x / 20 + y / 20) % 2 == 0; }));
        EXPECT_TRUE(LoadPage("duck.col"));
        for (int y = 0; y < 460; ++y)
            for (int x = 0; x < 660; ++x)
                PixelAt(x, y) = BYTE(x * 3 + y * 7);
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns Bytes.
        EXPECT_TRUE(SavePage("duck.col"));
        return ReadFile("duck.col");
    }

    ScratchDirectory scratch;
};

TEST_F(PageFiles, a_one_bit_page_loads_as_line_and_blank_and_saves_as_the_eight_bit_page) {
    // The pattern repeats every 5 pixels, out of step with the 8 pixels of a byte, and moves from
    // row to row. Reversed bits or swapped rows therefore give a different picture.
    const Bytes mono = MonoPage([](int x, int y) { return (x * 7 + y * 3) % 5 != 0 || x == 659; }, 1);
    WriteFile("bones.col", mono);
    ASSERT_TRUE(LoadPage("bones.col"));
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
    EXPECT_EQ(pageCleared, 1);
    ASSERT_TRUE(SavePage("bones.col"));
    // The save has overwritten the 1-bit file of the same name, so the expected pixels come from
    // the copy in mono.
    ExpectEightBitPageOf(mono, ReadFile("bones.col"));
    EXPECT_FALSE(fs::exists("bones.col.tmp"));
}

TEST_F(PageFiles, every_supplied_page_converts_exactly) {
    // Each page is copied into a file of its own name before it is loaded and saved, which leaves
    // the supplied file untouched. The check for 1 bit comes before the conversion because the
    // comparison reads the source as 1-bit rows.
    for (const PAGEENTRY& entry : PageTable) {
        SCOPED_TRACE(entry.fileName);
        const fs::path supplied = fs::path(PAGE_DATA_DIR) / entry.fileName;
        ASSERT_TRUE(fs::exists(supplied));
        const Bytes mono = ReadFile(supplied);
        ASSERT_EQ(Get16(mono, 28), 1u);
        WriteFile(entry.fileName, mono);
        ASSERT_TRUE(LoadPage(entry.fileName));
        ASSERT_TRUE(SavePage(entry.fileName));
        ExpectEightBitPageOf(mono, ReadFile(entry.fileName));
    }
}

TEST_F(PageFiles, a_saved_page_loads_back_as_the_same_record_with_its_own_colours_and_cleared_mark) {
    ColouredPageFile();
    // Two entries are given colours of the test's own, so a load that put the program's palette
    // back would not match the snapshot.
    pageInfo.bmiColors[7] = RGBQUAD{1, 2, 3, 0};  // an 8-bit page keeps its own colour table
    pageInfo.bmiColors[240] = RGBQUAD{9, 8, 7, 0};
    pageCleared = 1;
    ASSERT_TRUE(SavePage("duck.col"));
    EXPECT_EQ(Get16(ReadFile("duck.col"), 6), 1u);
    // Taken after the save, so that anything the save itself sets in the record is part of what
    // the load has to restore.
    const Bytes saved = Snapshot();

    // Pixels and mark are changed first; otherwise a load that did nothing would pass.
    MakeUniformPage(42);
    pageCleared = 0;
    ASSERT_TRUE(LoadPage("duck.col"));
    EXPECT_EQ(Snapshot(), saved);
    EXPECT_EQ(pageCleared, 1);
    // PutHeaders wrote this value into the 1-bit file, so it has come through two loads and two
    // saves.
    EXPECT_EQ(pageFileHeader.bfReserved2, 0x1234);
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
}

TEST_F(PageFiles, an_eight_bit_page_with_its_pixels_further_on_is_saved_with_them_at_1078) {
    const Bytes page = ColouredPageFile();
    Bytes moved(page.begin(), page.begin() + 1078);
    // Bytes 1078 to 1999 become 0xEE filler, 922 bytes in all. A loader that took the pixels from
    // 1078 would bring the filler in as pixels.
    moved.resize(2000, 0xEE);
    moved.insert(moved.end(), page.begin() + 1078, page.end());
    // Length and pixel offset must follow the move, so that the file is consistent and its offset
    // is the one unusual thing about it.
    Put32(moved, 2, uint32_t(moved.size()));
    Put32(moved, 10, 2000);
    WriteFile("pig.col", moved);
    MakeUniformPage(42);
    ASSERT_TRUE(LoadPage("pig.col"));
    ASSERT_TRUE(SavePage("pig.col"));
    // The whole file is compared, so the length and the offset in the header must be back to those
    // of the ordinary page too.
    EXPECT_EQ(ReadFile("pig.col"), page);
}

TEST_F(PageFiles, a_missing_file_is_named_in_its_message) {
    for (const char* name : {"pig.col", "duck.col"}) {
        EXPECT_FALSE(LoadPage(name));
        const std::vector<ShownBox> boxes = TakeShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, std::string("The file ") + name + " is missing.");
        EXPECT_EQ(boxes[0].caption, "Mellowtint");
        EXPECT_EQ(boxes[0].flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
    }
}

TEST_F(PageFiles, files_that_are_not_pages_are_refused_and_the_page_stays_as_it_was) {
    const Bytes good = ColouredPageFile();
    const Bytes mono = MonoPage([](int x, int) { return x % 2; });
    struct Case {
        const char* what;
        std::function<Bytes()> file;
    };
    // The file is taken by value, so each case changes its own copy and good and mono stay intact
    // for the next one.
    auto changed = [](Bytes file, const std::function<void(Bytes&)>& change) {
        change(file);
        return file;
    };
    // Most cases change one header field and keep the length, so the refusal can be traced to that
    // field. Height -460 is how a bitmap marks top-down rows. Offset 0xFFFFFF00 tests the
    // arithmetic: added to 303600 in 32 bits it wraps to 303344, which is less than the file's
    // length and would look as if the pixels fitted.
    const Case cases[] = {
        {"an ordinary bitmap", [&] { return changed(good, [](Bytes& f) { f[0] = 'B', f[1] = 'M'; }); }},
        {"width 661", [&] { return changed(good, [](Bytes& f) { Put32(f, 18, 661); }); }},
        {"width 330", [&] { return changed(good, [](Bytes& f) { Put32(f, 18, 330); }); }},
        {"height 461", [&] { return changed(good, [](Bytes& f) { Put32(f, 22, 461); }); }},
        {"top-down rows", [&] { return changed(good, [](Bytes& f) { Put32(f, 22, uint32_t(-460)); }); }},
        {"image size 303601", [&] { return changed(good, [](Bytes& f) { Put32(f, 34, 303601); }); }},
        {"image size 4000000000", [&] { return changed(good, [](Bytes& f) { Put32(f, 34, 4000000000u); }); }},
        {"image size 1000", [&] { return changed(good, [](Bytes& f) { Put32(f, 34, 1000); }); }},
        {"a 108-byte info header", [&] { return changed(good, [](Bytes& f) { Put32(f, 14, 108); }); }},
        {"pixels cut short", [&] { return changed(good, [](Bytes& f) { f.pop_back(); }); }},
        {"pixel offset past the end", [&] { return changed(good, [](Bytes& f) { Put32(f, 10, 0xFFFFFF00u); }); }},
        {"cut inside the info header", [&] { return changed(good, [](Bytes& f) { f.resize(30); }); }},
        {"cut inside the file header", [&] { return changed(good, [](Bytes& f) { f.resize(5); }); }},
        {"an empty file", [] { return Bytes(); }},
        {"1-bit rows cut short", [&] { return changed(mono, [](Bytes& f) { f.pop_back(); }); }},
        {"1-bit width 700", [&] { return changed(mono, [](Bytes& f) { Put32(f, 18, 700); }); }},
        // Headers the drawing calls would refuse: such a page would show black.
        {"run-length compressed", [&] { return changed(good, [](Bytes& f) { Put32(f, 30, 1); }); }},
        {"1-bit run-length compressed", [&] { return changed(mono, [](Bytes& f) { Put32(f, 30, 1); }); }},
        {"two planes", [&] { return changed(good, [](Bytes& f) { Put16(f, 26, 2); }); }},
        {"1-bit with no planes", [&] { return changed(mono, [](Bytes& f) { Put16(f, 26, 0); }); }},
        {"257 colours used", [&] { return changed(good, [](Bytes& f) { Put32(f, 46, 257); }); }},
        {"1-bit with 257 colours used", [&] { return changed(mono, [](Bytes& f) { Put32(f, 46, 257); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading the coloured page again gives each case a known page to lose, whatever the case
        // before it did.
        ASSERT_TRUE(LoadPage("duck.col"));
        const Bytes before = Snapshot();
        WriteFile("spider.col", c.file());
        EXPECT_FALSE(LoadPage("spider.col"));
        const std::vector<ShownBox> boxes = TakeShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "This is not a Mellowtint page.");
        EXPECT_EQ(boxes[0].caption, "Mellowtint");
        EXPECT_EQ(boxes[0].flags, unsigned(MB_OK));
        // The load has to reject the file before it changes the headers or pixels in memory; a
        // refusal half-way through would show here.
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(PageFiles, a_save_that_fails_leaves_the_old_file_as_it_was) {
    const Bytes old = ColouredPageFile();
    // arrange sets up the obstacle and undo removes it. undo runs before the checks, so that what
    // they find is what SavePage left.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // The limit holds for the whole process, so the old value is kept to be put back; otherwise
    // later tests could not write full pages.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const Case cases[] = {
        {"the new file cannot be created", [] { fs::create_directory("duck.col.tmp"); },
         [] { fs::remove("duck.col.tmp"); }},
        {"the disk fills half-way through the pixels",
         [] {
             // Writing past the size limit raises SIGXFSZ, which ends the process by default. With
             // the signal ignored the write fails with an error that SavePage can report.
             signal(SIGXFSZ, SIG_IGN);
             // 150000 is beyond the 1078 bytes of headers and colours and short of 304678, so the
             // write breaks off among the pixels.
             rlimit limit{150000, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &unlimited); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page in memory must differ from the file, or an overwritten file would still compare
        // equal to the old one.
        MakeUniformPage(7);
        c.arrange();
        EXPECT_FALSE(SavePage("duck.col"));
        c.undo();
        EXPECT_EQ(ReadFile("duck.col"), old);
        EXPECT_FALSE(fs::exists("duck.col.tmp"));
    }
    // The same page saves once the obstacles are gone, which shows that the failures leave nothing
    // behind that blocks a later save.
    ASSERT_TRUE(SavePage("duck.col"));
    const Bytes now = ReadFile("duck.col");
    ASSERT_EQ(now.size(), 304678u);
    EXPECT_EQ(now[1078], 7);
    EXPECT_EQ(now.back(), 7);
}

// A plain TEST without the fixture: the function works on the two buffers it is given and needs no
// page or scratch folder.
TEST(ExpandMonoRow, each_bit_from_the_most_significant_becomes_blank_or_line) {
    struct Case {
        Bytes source;
        Bytes expanded;
    };
    // One-letter names keep the rows below readable as pixels: 0xA5 is 10100101, so B L B L L B L
    // B.
    const BYTE B = BLANK_INDEX, L = LINE_INDEX;
    const Case cases[] = {
        {{0x00}, {L, L, L, L, L, L, L, L}},
        {{0xFF}, {B, B, B, B, B, B, B, B}},
        {{0xA5}, {B, L, B, L, L, B, L, B}},
        {{0x80, 0x01}, {B, L, L, L, L, L, L, L, L, L, L, L, L, L, L, B}},
    };
    for (const Case& c : cases) {
        // One byte more than the result needs, preset to 99, catches a write past the end. The
        // last argument counts source bytes, so 2 bytes fill 16 pixels.
        Bytes out(c.expanded.size() + 1, 99);
        ExpandMonoRow(c.source.data(), out.data(), int(c.source.size()));
        EXPECT_EQ(Bytes(out.begin(), out.end() - 1), c.expanded);
        EXPECT_EQ(out.back(), 99) << "wrote past 8 bytes per source byte";
    }
}

}  // namespace
