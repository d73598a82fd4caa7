// What the files of the headless host share: their parts of headless::reset, and the
// message box record store.
#pragma once

#include "headless.h"

namespace headless {

void reset_events();
void reset_video();
void reset_message_boxes();
void reset_failures();
void reset_print_dialogs();
void add_message_box_record(MessageBoxRecord record);
void clear_message_box_records();

}  // namespace headless
