// The device of a printer DC: one CUPS job on one destination. StartDocA creates the job
// and opens its document, a PDF that cairo streams to the server while it is formed;
// each page is a raster of the printable area at the printer's resolution, written into
// the PDF when the page ends. The abort procedure is called while that happens.
#pragma once

#include <cairo.h>
#include <cups/cups.h>

#include <string>

#include "gdi/dc.h"
#include "print/destinations.h"

namespace print {

class PrinterJob : public gdi::PrinterDevice {
public:
    explicit PrinterJob(Destination destination);
    ~PrinterJob() override;  // cancels a job that was started and not ended
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;

    HDC dc = nullptr;  // the printer DC, passed to the abort procedure
    ABORTPROC abort_proc = nullptr;

    // Each returns false and leaves the job cancelled when the server refuses or the
    // abort procedure says stop; none may be called out of order.
    bool start_document(const std::string& title);
    bool start_page();  // the page raster, white
    bool end_page();
    bool end_document();
    void abort();

    int job_id() const { return job; }
    bool in_document() const { return pdf != nullptr; }
    bool in_page() const { return page != nullptr; }

private:
    static cairo_status_t write_to_server(void* closure, const unsigned char* data, unsigned int length);
    bool go_on();  // asks the abort procedure; false once the job has failed

    Destination destination;
    double sheet_width = 0, sheet_height = 0;  // points
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    http_t* http = nullptr;
    int job = 0;
    cairo_surface_t* pdf = nullptr;
    bool failed = false;
    size_t unasked = 0;  // bytes sent since the abort procedure was last called
};

}  // namespace print
