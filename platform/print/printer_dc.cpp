// Printer DCs and the document calls on them. Drawing on a printer DC works between
// StartPage and EndPage, on the page raster; DeleteDC cancels a job that was not ended.
// Implements: SetAbortProc, StartDocA (lpszOutput, lpszDatatype and fwType are not
// used), StartPage, EndPage, EndDoc, AbortDoc.
#include "print/printer_dc.h"

#include "print/printer_job.h"

namespace print {
namespace {

PrinterJob* job_of(HDC hdc) {
    gdi::DeviceContext* dc = gdi::find_dc(hdc);
    if (!dc || dc->kind != gdi::DeviceContext::Kind::Printer) return nullptr;
    return static_cast<PrinterJob*>(dc->printer.get());
}

}  // namespace

HDC create_printer_dc(const Destination& destination) {
    gdi::DeviceContext dc;
    dc.kind = gdi::DeviceContext::Kind::Printer;
    auto job = std::make_unique<PrinterJob>(destination);
    PrinterJob* raw = job.get();
    dc.printer = std::move(job);
    HDC hdc = gdi::add_dc(std::move(dc));
    raw->dc = hdc;
    return hdc;
}

}  // namespace print

using print::job_of;

int WINAPI SetAbortProc(HDC hdc, ABORTPROC proc) {
    print::PrinterJob* job = job_of(hdc);
    if (!job) return SP_ERROR;
    job->abort_proc = proc;
    return 1;
}

int WINAPI StartDocA(HDC hdc, const DOCINFOA* lpdi) {
    print::PrinterJob* job = job_of(hdc);
    if (!job || !lpdi) return SP_ERROR;
    const char* title = lpdi->lpszDocName ? lpdi->lpszDocName : "";
    return job->start_document(title) ? job->job_id() : SP_ERROR;
}

int WINAPI StartPage(HDC hdc) {
    print::PrinterJob* job = job_of(hdc);
    return job && job->start_page() ? 1 : SP_ERROR;
}

int WINAPI EndPage(HDC hdc) {
    print::PrinterJob* job = job_of(hdc);
    return job && job->end_page() ? 1 : SP_ERROR;
}

int WINAPI EndDoc(HDC hdc) {
    print::PrinterJob* job = job_of(hdc);
    return job && job->end_document() ? 1 : SP_ERROR;
}

int WINAPI AbortDoc(HDC hdc) {
    print::PrinterJob* job = job_of(hdc);
    if (!job || !job->in_document()) return SP_ERROR;
    job->abort();
    return 1;
}
