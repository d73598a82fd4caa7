// Printer DCs on a real CUPS server: the print dialog's destinations and answers, the
// device capabilities of a queue, a page drawn and read back from the PDF the queue made,
// the abort procedure, and jobs that are cancelled or refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "headless.h"
#include "tests/print/cups_server.h"
#include "tests/print/printed_page.h"
#include "win32.h"

namespace {

// Drives the Win32 printing calls end to end against a CUPS server held by the fixture. A typical
// test adds a queue, picks it through a dialog answered in advance, and uses the returned DC to
// query the device or draw a document. Tests that print delete the DC and wait for the server's
// jobs before they look at the PDFs, which are rendered back to pixels and measured.
class PrinterDc : public testing::Test {
protected:
    void SetUp() override
    {
        headless::reset();
        host::start();
        REQUIRE_CUPS_SERVER(server);
    }
    // The DC of destination `index` from the print dialog, answered by the host.
    HDC ChooseDestination(int index)
    {
        // The answer must be queued before PrintDlgA runs, as no user is there to give one.
        headless::answer_print_dialogs({index});
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDC;
        return PrintDlgA(&pd) ? pd.hDC : nullptr;
    }
    CupsServer server;
};

// At file scope because the callback receives only a DC and an int, with no pointer to the test;
// the test that counts sets it to zero first.
int abortCalls = 0;
BOOL CALLBACK CountingAbortProc(HDC, int)
{
    ++abortCalls;
    // TRUE lets the job go on; FALSE would cancel it.
    return TRUE;
}

// The struct holds only the pointer, so the name must outlive it; the callers pass literals. The
// zeroed lpszOutput means no output file is asked for.
DOCINFOA Document(const char* name)
{
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = name;
    return doc;
}

TEST_F(PrinterDc, dialog_lists_the_destinations_with_the_default_and_returns_a_dc_with_its_geometry)
{
    ASSERT_TRUE(server.AddPdfQueue("fine", 300));
    ASSERT_TRUE(server.AddPdfQueue("coarse", 150, true));
    HDC hdc = ChooseDestination(0);
    ASSERT_NE(hdc, nullptr);
    ASSERT_EQ(headless::print_dialogs().size(), 1u);
    const headless::PrintDialogRecord& shown = headless::print_dialogs()[0];
    ASSERT_EQ(shown.destinations.size(), 2u);
    EXPECT_EQ(shown.destinations[shown.default_index], "coarse");
    // The order of the list is not assumed: whichever queue comes first was chosen, and its name
    // decides the expected resolution.
    const int chosenDpi = shown.destinations[0] == "fine" ? 300 : 150;
    // The cups-pdf driver's A4 sheet, 595 x 842 points, printable to its edges.
    EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), chosenDpi);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), chosenDpi);
    // Points become pixels as points * dpi / 72: 595 gives 2479 at 300 dpi and 1239 at 150. The
    // tolerance of 1 allows for rounding either way.
    EXPECT_NEAR(GetDeviceCaps(hdc, HORZRES), 595 * chosenDpi / 72, 1);
    EXPECT_NEAR(GetDeviceCaps(hdc, VERTRES), 842 * chosenDpi / 72, 1);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), GetDeviceCaps(hdc, HORZRES));
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETX), 0);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETY), 0);
    EXPECT_TRUE(DeleteDC(hdc));
}

TEST_F(PrinterDc, a_queue_set_to_letter_paper_gives_the_letter_sheet)
{
    ASSERT_TRUE(server.AddPdfQueue("letter", 300, true));
    ASSERT_TRUE(server.Run("lpadmin -p letter -o PageSize=Letter"));
    HDC hdc = ChooseDestination(0);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2550);  // 8.5 x 11 inches at 300 dpi
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 3300);
    // 8.5 inches are 215.9 mm, so the width in millimetres is expected cut off, not rounded.
    EXPECT_EQ(GetDeviceCaps(hdc, HORZSIZE), 215);
    DeleteDC(hdc);
}

TEST_F(PrinterDc, the_printable_area_inside_the_margins_is_where_the_page_lands_on_the_sheet)
{
    // The cups-pdf driver with A4's printable area shrunk by 18 points left and right and
    // 36 points top and bottom: 75 and 150 pixels at 300 dpi.
    std::ifstream in("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    std::string ppd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string full = "*ImageableArea A4/A4: \"0 0 595 842\"";
    // Also catches a PPD that could not be opened, since the text is then empty; replace would
    // throw on npos.
    ASSERT_NE(ppd.find(full), std::string::npos);
    // The four numbers are left, bottom, right and top in points, measured from the lower left
    // corner: 595 - 577 = 18 and 842 - 806 = 36.
    ppd.replace(ppd.find(full), full.size(), "*ImageableArea A4/A4: \"18 36 577 806\"");
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("mellowtint_margins_" + std::to_string(getpid()) + ".ppd");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before lpadmin reads it.
    std::ofstream(file) << ppd;
    ASSERT_TRUE(server.Run("lpadmin -p margins -E -v cups-pdf:/ -o Resolution=300dpi -P " + file.string()));
    std::filesystem::remove(file);
    HDC hdc = ChooseDestination(0);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETX), 75);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALOFFSETY), 150);
    // Both margins come off the sheet: 2479 - 2 * 75 = 2329 across and 3508 - 2 * 150 = 3208 down.
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2479 - 150);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 3508 - 300);
    DOCINFOA doc = Document("margins");
    ASSERT_GT(StartDocA(hdc, &doc), 0);
    ASSERT_GT(StartPage(hdc), 0);
    // Device point (0, 0) is the corner of the printable area, not of the sheet, so this square
    // should appear at (75, 150) in the rendering.
    EXPECT_TRUE(PatBlt(hdc, 0, 0, 100, 100, BLACKNESS));
    EXPECT_GT(EndPage(hdc), 0);
    EXPECT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);
    ASSERT_TRUE(server.WaitForJobs());
    ASSERT_EQ(server.Pdfs().size(), 1u);
    // Rendering at the queue's own 300 dpi makes one device pixel one image pixel, so the figures
    // below need no scaling.
    PrintedPage page = RenderPdf(server.Pdfs()[0], 300);
    const Box ink = InkBox(page);
    EXPECT_NEAR(ink.left, 75, 1);
    EXPECT_NEAR(ink.top, 150, 1);
    EXPECT_NEAR(ink.Width(), 100, 1);
    EXPECT_NEAR(ink.Height(), 100, 1);
}

TEST_F(PrinterDc, a_drawn_page_comes_back_from_the_queue_pixel_for_pixel_with_the_document_name)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 300, true));
    HDC hdc = ChooseDestination(0);
    ASSERT_NE(hdc, nullptr);
    abortCalls = 0;
    SetAbortProc(hdc, CountingAbortProc);
    DOCINFOA doc = Document("Mellowtint: Printing");
    ASSERT_GT(StartDocA(hdc, &doc), 0);
    ASSERT_GT(StartPage(hdc), 0);
    // A 2 x 2 source stretched 50 times: sharp blocks of red, green, blue and black.
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 2, 2);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetPixel(memory, 0, 0, RGB(255, 0, 0));
    SetPixel(memory, 1, 0, RGB(0, 255, 0));
    SetPixel(memory, 0, 1, RGB(0, 0, 255));
    SetPixel(memory, 1, 1, RGB(0, 0, 0));
    // Each source pixel becomes 50 x 50, so the second column starts at 301 + 50 = 351 and the
    // second row at 451.
    EXPECT_TRUE(StretchBlt(hdc, 301, 401, 100, 100, memory, 0, 0, 2, 2, SRCCOPY));
    // The old bitmap goes back first because a bitmap still selected into a DC cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_GT(EndPage(hdc), 0);
    // Checked before EndDoc, so the calls must have come by the end of the page.
    EXPECT_GT(abortCalls, 0) << "the abort procedure runs while the page is sent";
    EXPECT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);

    ASSERT_TRUE(server.WaitForJobs());
    ASSERT_EQ(server.CompletedJobs(), 1);
    EXPECT_EQ(server.JobTitle(0), "Mellowtint: Printing");
    ASSERT_EQ(server.Pdfs().size(), 1u);
    PrintedPage page = RenderPdf(server.Pdfs()[0], 300);
    // A failed rendering is 0 x 0, and At would read outside its empty pixels in the loops below.
    ASSERT_GT(page.width, 0);
    // The reading back through the queue's filters and pdftoppm may smear the edges by a
    // pixel; inside, each block is one flat colour.
    const Box ink = InkBox(page);
    EXPECT_NEAR(ink.left, 301, 1);
    EXPECT_NEAR(ink.top, 401, 1);
    EXPECT_NEAR(ink.right, 401, 1);
    EXPECT_NEAR(ink.bottom, 501, 1);
    struct Block {
        int x, y;
        uint32_t colour;
    };
    for (Block b : {Block{301, 401, 0xFF0000}, Block{351, 401, 0x00FF00}, Block{301, 451, 0x0000FF},
                    Block{351, 451, 0x000000}}) {
        int wrong = 0;
        // Skips the outermost pixel on each side, where smearing is allowed, leaving 48 x 48
        // pixels that must match exactly.
        for (int y = b.y + 1; y < b.y + 49; ++y)
            for (int x = b.x + 1; x < b.x + 49; ++x)
                wrong += page.At(x, y) != b.colour;
        EXPECT_EQ(wrong, 0) << "block at " << b.x << ", " << b.y;
    }
}

TEST_F(PrinterDc, a_document_deleted_before_its_end_or_aborted_prints_nothing)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    // The first pass deletes the DC with its page still open; the second aborts the document
    // before deleting it.
    for (bool abortFirst : {false, true}) {
        HDC hdc = ChooseDestination(0);
        ASSERT_NE(hdc, nullptr);
        DOCINFOA doc = Document("unfinished");
        ASSERT_GT(StartDocA(hdc, &doc), 0);
        ASSERT_GT(StartPage(hdc), 0);
        EXPECT_TRUE(PatBlt(hdc, 0, 0, 100, 100, BLACKNESS));
        if (abortFirst) {
            EXPECT_GT(AbortDoc(hdc), 0);
            // With the document gone, ending its page must report failure, which is zero or less.
            EXPECT_LE(EndPage(hdc), 0);
        }
        EXPECT_TRUE(DeleteDC(hdc));
    }
    ASSERT_TRUE(server.WaitForJobs());
    // Covers both passes, as they share one server and queue.
    EXPECT_EQ(server.CompletedJobs(), 0);
    EXPECT_TRUE(server.Pdfs().empty());
}

TEST_F(PrinterDc, a_queue_that_rejects_jobs_fails_the_document_start)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    // The queue still exists and can be chosen, so the refusal first shows at StartDocA.
    ASSERT_TRUE(server.Run("cupsreject pdf"));
    HDC hdc = ChooseDestination(0);
    ASSERT_NE(hdc, nullptr);
    DOCINFOA doc = Document("refused");
    EXPECT_EQ(StartDocA(hdc, &doc), SP_ERROR);
    // Without a started document the page calls must fail too.
    EXPECT_EQ(StartPage(hdc), SP_ERROR);
    EXPECT_EQ(EndPage(hdc), SP_ERROR);
    EXPECT_TRUE(DeleteDC(hdc));
    EXPECT_EQ(server.CompletedJobs(), 0);
}

TEST_F(PrinterDc, cancel_returns_false_and_no_printer_says_so_in_a_box)
{
    ASSERT_TRUE(server.AddPdfQueue("pdf", 150, true));
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC;
    // -1 stands for cancelling, where other tests give a destination's index.
    headless::answer_print_dialogs({-1});
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(pd.hDC, nullptr);
    // Removes the only queue, so the next call has nothing to list; no answer is queued for it
    // because no dialog should open.
    ASSERT_TRUE(server.Run("lpadmin -x pdf"));
    EXPECT_FALSE(PrintDlgA(&pd));
    // The one record is from the cancelled call above.
    EXPECT_EQ(headless::print_dialogs().size(), 1u) << "no dialog without destinations";
    ASSERT_EQ(headless::message_boxes().size(), 1u);
    EXPECT_EQ(headless::message_boxes()[0].text, "No printer is set up on this computer.");
    // The low four bits hold the button set, so an icon flag does not affect the comparison.
    EXPECT_EQ(headless::message_boxes()[0].flags & 0x0F, unsigned(MB_OK));
}

}  // namespace
