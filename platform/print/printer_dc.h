// Printer DCs: made by the print dialog for the chosen destination.
#pragma once

#include "print/destinations.h"

namespace print {

// A new printer DC for the destination, its geometry read from the server.
HDC create_printer_dc(const Destination& destination);

}  // namespace print
