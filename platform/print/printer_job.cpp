// One CUPS job per printer DC: cupsCreateDestJob and cupsStartDestDocument at the start
// of the document, the PDF streamed with cupsWriteRequestData as cairo produces it, and
// cupsFinishDestDocument at its end. A job that fails or is aborted is cancelled.
#include "print/printer_job.h"

#include <cairo-pdf.h>

#include "print/pdf_page.h"

namespace print {
namespace {

constexpr size_t ask_every = 64 * 1024;  // bytes sent between calls of the abort procedure
constexpr int connect_timeout_ms = 30000;

// Success codes come first in the enumeration, so a job taken with ignored or conflicting options
// still counts as accepted.
bool accepted(ipp_status_t status) { return status <= IPP_STATUS_OK_CONFLICTING; }

}  // namespace

PrinterJob::PrinterJob(Destination d) : destination(std::move(d)) {
    const Sheet sheet = destination_sheet(destination);
    geometry = sheet.geometry;
    sheet_width = sheet.width_points, sheet_height = sheet.height_points;
}

// abort() runs first because cancelling an open job still needs dest.
PrinterJob::~PrinterJob() {
    abort();
    if (info) cupsFreeDestInfo(info);
    if (dest) cupsFreeDests(1, dest);
}

// Cairo calls this for each piece of the PDF, with the job as closure. Once failed is set, pieces
// are refused without touching http, so one failure or a stop from the abort procedure ends the
// whole stream.
cairo_status_t PrinterJob::write_to_server(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PrinterJob*>(closure);
    if (self->failed) return CAIRO_STATUS_WRITE_ERROR;
    if (cupsWriteRequestData(self->http, reinterpret_cast<const char*>(data), length) != HTTP_STATUS_CONTINUE) {
        self->failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    self->unasked += length;
    // The count restarts from zero: with pieces of 60000 and 8000 bytes the abort procedure is
    // asked after the second, at 68000.
    if (self->unasked >= ask_every) {
        self->unasked = 0;
        if (!self->go_on()) return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

bool PrinterJob::go_on() {
    if (!failed && abort_proc && !abort_proc(dc, 0)) failed = true;
    return !failed;
}

bool PrinterJob::start_document(const std::string& title) {
    if (in_document() || job) return false;
    // dest and info are looked up once and kept, so a later document on the same DC reuses them.
    if (!dest) dest = find_destination(destination);
    if (dest && !info) info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (!dest || !info) return false;
    http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, connect_timeout_ms, nullptr);
    if (!http) return false;
    // An earlier abort() leaves failed set, which would make write_to_server refuse the new
    // document.
    failed = false;
    if (!accepted(cupsCreateDestJob(http, dest, info, &job, title.c_str(), 0, nullptr)) ||
        cupsStartDestDocument(http, dest, info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE) {
        abort();
        return false;
    }
    // The upload must already be open, since cairo may write through the callback from here on.
    // Cairo reports failure with an error surface, not null, hence the status check.
    pdf = cairo_pdf_surface_create_for_stream(write_to_server, this, sheet_width, sheet_height);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
        abort();
        return false;
    }
    return true;
}

bool PrinterJob::start_page() {
    if (!in_document() || in_page() || failed || geometry.width <= 0 || geometry.height <= 0) return false;
    page = std::make_unique<gdi::PrinterPage>(geometry.width, geometry.height);
    if (!page->valid()) page.reset();
    return in_page();
}

bool PrinterJob::end_page() {
    if (!in_page()) return false;
    bool written = write_pdf_page(pdf, *page, geometry, sheet_width, sheet_height, [this] { return go_on(); });
    page.reset();
    if (!written || !go_on()) {
        abort();
        return false;
    }
    return true;
}

bool PrinterJob::end_document() {
    if (in_page() && !end_page()) return false;
    if (!in_document()) return false;
    // Finishing makes cairo write the rest of the PDF through write_to_server, so http must still
    // be open and the status is read only afterwards.
    cairo_surface_finish(pdf);
    bool written = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS && !failed;
    cairo_surface_destroy(pdf);
    pdf = nullptr;
    if (!written || !accepted(cupsFinishDestDocument(http, dest, info))) {
        abort();
        return false;
    }
    httpClose(http);
    http = nullptr;
    job = 0;  // the job is the server's now
    return true;
}

// Can be repeated, as each member is tested and cleared. Destroying the surface can make cairo
// write once more, so failed is set before that and http closed after it. The cancel request uses
// the default connection because the job's own is closed by then.
void PrinterJob::abort() {
    failed = true;  // whatever cairo still writes is dropped
    page.reset();
    if (pdf) cairo_surface_destroy(pdf);
    pdf = nullptr;
    if (http) httpClose(http);  // ends an unfinished document upload
    http = nullptr;
    if (job) cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, job);
    job = 0;
}

}  // namespace print
