/*
 * Keeps the shown screens as a growing list whose last entry is the current one: begin() appends
 * and numbers it, end_current() closes it once.
 */
#include "screens/screen_record.h"

namespace app {

const char* screen_ending_name(ScreenEnding ending) {
    switch (ending) {
        case ScreenEnding::Key: return "key";
        case ScreenEnding::Click: return "click";
        case ScreenEnding::TimedOut: return "time_out";
        case ScreenEnding::Open: break;
    }
    return "";
}

std::string full_screen_name(const ShownScreen& screen) {
    if (screen.step.empty()) return screen.title;
    if (screen.title.empty()) return screen.step;
    return screen.title + ", " + screen.step;
}

ShownScreen& ScreenRecord::begin(ShownScreen screen) {
    // Overwrites any number the caller set; an empty list gives 1.
    screen.number = static_cast<unsigned>(screens_.size() + 1);
    screens_.push_back(std::move(screen));
    return screens_.back();
}

void ScreenRecord::end_current(ScreenEnding how, uint64_t now_ns) {
    if (screens_.empty()) return;
    ShownScreen& current = screens_.back();
    // A time-out arriving after a key leaves the key's ending and time.
    if (current.ending != ScreenEnding::Open) return;
    current.ending = how;
    current.ended_ns = now_ns;
}

}  // namespace app
