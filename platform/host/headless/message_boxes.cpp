// Headless message boxes: answered at once from the test's list of answers, or with the
// box's default button, and recorded. No box is drawn unless a test asks for real boxes
// (draw_message_boxes); those the layer runs and answers by the script's input, and
// their answers are recorded alike.
#include <deque>

#include "headless_state.h"

namespace headless {
namespace {

constexpr unsigned type_mask = 0x0F;
enum : int { ok = 1, abort_ = 3, retry = 4, yes = 6 };  // IDOK, IDABORT, IDRETRY, IDYES

std::deque<int>& answers() {
    static std::deque<int> queue;
    return queue;
}

int default_answer(unsigned flags) {
    switch (flags & type_mask) {
        case 2: return abort_;    // MB_ABORTRETRYIGNORE
        case 3:                   // MB_YESNOCANCEL
        case 4: return yes;       // MB_YESNO
        case 5: return retry;     // MB_RETRYCANCEL
        default: return ok;       // MB_OK, MB_OKCANCEL
    }
}

}  // namespace

void answer_message_boxes(std::vector<int> list) { answers().assign(list.begin(), list.end()); }

void reset_message_boxes() {
    answers().clear();
    clear_message_box_records();
}

}  // namespace headless

namespace host {

bool answer_message_box(const std::string& text, const std::string& caption, unsigned flags, int& answer) {
    if (headless::drawing_message_boxes()) return false;  // the layer shows a real box
    auto& queue = headless::answers();
    if (queue.empty()) {
        answer = headless::default_answer(flags);
    } else {
        answer = queue.front();
        queue.pop_front();
    }
    headless::add_message_box_record({text, caption, flags, answer});
    return true;
}

void record_message_box(const std::string& text, const std::string& caption, unsigned flags, int answer) {
    headless::add_message_box_record({text, caption, flags, answer});
}

}  // namespace host
