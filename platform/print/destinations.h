// The printers of the machine, as the CUPS server the process talks to knows them, and
// what a printer DC needs of one: its sheet, printable area and resolution.
#pragma once

#include <string>
#include <vector>

#include <cups/cups.h>

#include "gdi/dc.h"

namespace print {

struct Destination {
    std::string name, instance;  // instance empty for the queue itself
    bool is_default = false;

    std::string label() const { return instance.empty() ? name : name + "/" + instance; }
};

// Every destination (queue or instance) of the server; empty when there is none or no server.
std::vector<Destination> list_destinations();

// A destination's sheet: its size in PDF points, and in device pixels with the printable
// area for GetDeviceCaps.
struct Sheet {
    double width_points = 0, height_points = 0;
    gdi::DeviceGeometry geometry;
};

// The media and resolution the destination reports for a job with default options:
// media-default with its margins, printer-resolution-default. What it does not tell is
// taken from the locale's paper size (A4 or Letter), no margins and 300 dpi.
Sheet destination_sheet(const Destination& destination);

// The CUPS record of a destination (free with cupsFreeDests(1, dest)), or null.
cups_dest_t* find_destination(const Destination& destination);

}  // namespace print
