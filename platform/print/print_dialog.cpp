// The common print dialog over CUPS: the destinations of the server, the default one
// chosen at first; the host answers it (headless tests) or our own dialog box is shown.
// With no destination at all a message box says so and the dialog returns FALSE, as
// when it is cancelled.
// Implements: PrintDlgA with PD_RETURNDC. NOTE: no DEVMODE or DEVNAMES is returned
// (hDevMode and hDevNames stay as given), and the page range and copies fields, the
// hooks and the templates are not used.
#include "host/host.h"
#include "print/print_dialog_box.h"
#include "print/print_libraries.h"
#include "print/printer_dc.h"

namespace {

constexpr char no_printer_text[] = "No printer is set up on this computer.";

int default_of(const std::vector<print::Destination>& destinations) {
    for (size_t i = 0; i < destinations.size(); ++i)
        if (destinations[i].is_default) return int(i);
    return 0;
}

int choose(HWND owner, const std::vector<print::Destination>& destinations) {
    const int default_index = default_of(destinations);
    std::vector<std::string> labels;
    for (const auto& d : destinations) labels.push_back(d.label());
    int chosen = -1;
    if (!host::answer_print_dialog(labels, default_index, chosen))
        chosen = print::run_print_dialog_box(owner, destinations, default_index);
    return chosen >= 0 && chosen < int(destinations.size()) ? chosen : -1;
}

}  // namespace

BOOL WINAPI PrintDlgA(LPPRINTDLGA pPD) {
    if (!pPD || pPD->lStructSize != sizeof(PRINTDLGA)) return FALSE;
    // Without its libraries the machine cannot print: as if it had no printer.
    const bool can_print = print::cups.available() && print::cairo.available();
    const std::vector<print::Destination> destinations = can_print ? print::list_destinations()
                                                                   : std::vector<print::Destination>{};
    if (destinations.empty()) {
        MessageBoxA(pPD->hwndOwner, no_printer_text, "Print", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const int chosen = choose(pPD->hwndOwner, destinations);
    if (chosen < 0) return FALSE;
    if (pPD->Flags & PD_RETURNDC) pPD->hDC = print::create_printer_dc(destinations[chosen]);
    return TRUE;
}
