// NoRepeatPicker::Pick: the first unused number at or after a random start, walking up
// and wrapping from high to low; when the walk comes back to its start, every number has
// been used, the flags are cleared and a number other than the start is drawn.
#include "audio/no_repeat_picker.h"

#include "audio/random_source.h"

int NoRepeatPicker::Pick(int low, int high) {
    // The flags cover 0..34; a range of one number has nothing to avoid.
    if (low < 0 || high >= PICKER_FLAG_COUNT || low >= high) return low;
    int first = randomSource.Draw(low, high);
    int candidate = first;
    while (used[candidate]) {
        candidate = candidate == high ? low : candidate + 1;
        if (candidate == first) {
            for (int i = 0; i < PICKER_FLAG_COUNT; ++i) used[i] = 0;
            do {
                candidate = randomSource.Draw(low, high);
            } while (candidate == first);
            break;
        }
    }
    used[candidate] = 1;
    return candidate;
}
