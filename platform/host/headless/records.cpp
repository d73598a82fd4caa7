// Headless records of what the program showed: the message boxes. (Sound and MIDI
// records live in records_audio.cpp.)
#include "headless_state.h"

namespace headless {
namespace {
std::vector<MessageBoxRecord>& boxes() {
    static std::vector<MessageBoxRecord> records;
    return records;
}
}  // namespace

void add_message_box_record(MessageBoxRecord record) { boxes().push_back(std::move(record)); }
void clear_message_box_records() { boxes().clear(); }
const std::vector<MessageBoxRecord>& message_boxes() { return boxes(); }

}  // namespace headless
