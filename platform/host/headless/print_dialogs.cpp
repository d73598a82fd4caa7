// Headless print dialogs: answered at once from the test's list, or with the default
// destination, and recorded; or, when the test asks, left to the layer's own dialog.
#include <deque>

#include "headless_state.h"

namespace headless {
namespace {

struct PrintDialogScript {
    std::deque<int> answers;
    Step after_answer;
    bool drawn = false;
    std::vector<PrintDialogRecord> records;
};

PrintDialogScript& script_of_dialogs() {
    static PrintDialogScript state;
    return state;
}

}  // namespace

void answer_print_dialogs(std::vector<int> answers, Step afterAnswer) {
    script_of_dialogs().answers.assign(answers.begin(), answers.end());
    script_of_dialogs().after_answer = std::move(afterAnswer);
}

const std::vector<PrintDialogRecord>& print_dialogs() { return script_of_dialogs().records; }

void draw_print_dialogs(bool on) { script_of_dialogs().drawn = on; }

void reset_print_dialogs() { script_of_dialogs() = PrintDialogScript{}; }

}  // namespace headless

namespace host {

bool answer_print_dialog(const std::vector<std::string>& destinations, int default_index, int& chosen) {
    auto& state = headless::script_of_dialogs();
    if (state.drawn) return false;
    chosen = default_index;
    if (!state.answers.empty()) {
        chosen = state.answers.front();
        state.answers.pop_front();
    }
    state.records.push_back({destinations, default_index, chosen});
    if (state.after_answer) state.after_answer();
    return true;
}

}  // namespace host
