// Fuzz target of the dialog template reader behind DialogBoxIndirectParamA: the input is
// a DLGTEMPLATE block. A template that is read must keep each item's creation data
// inside the block.
#include <span>

#include "tests/fuzz/fuzz_support.h"
#include "user/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto block = std::as_bytes(std::span(data, size));
    auto dialog = user::parse_dialog_template(block);
    if (!dialog)
        return 0;
    for (const user::DialogItemTemplate& item : dialog->items) {
        const std::byte* first = item.creation_data.data();
        if (!item.creation_data.empty() &&
            (first < block.data() || first + item.creation_data.size() > block.data() + block.size()))
            FuzzFailure("an item's creation data lies outside the template");
    }
    return 0;
}
