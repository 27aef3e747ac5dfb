// The record of the screens a run showed the operator: one entry for every
// operator wait, in the order the waits came, with what was on the screen
// (its full name and step, the video mode and picture size), when it was
// shown, how its wait ended and the screenshot taken of it.
//
// Everything a run leaves about its screens reads this one record: the
// "screens" of the run result, the screenshot names, and whatever else
// reports on the screens (a report page, a contact sheet, JUnit, a
// progress line). It knows nothing of any of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class ScreenEnding {
    Open,      // the wait has not ended (yet), or did not say how
    Key,       // a key ended it
    Click,     // a mouse button ended it
    TimedOut,  // the /t time-out ended it
};

const char* screen_ending_name(ScreenEnding ending);  // "key", "click", "time_out"; "" when Open

struct ShownScreen {
    unsigned number = 0;      // 1, 2, ... in the order of the waits
    std::string wait;         // the program's name of the wait ("wait_continue")
    std::string title;        // the test's full name, or what the screen is
    std::string step;         // which of the test's screens ("page 3"); empty for its only one
    bool available = true;    // false: the screen says its mode is not available
    unsigned mode = 0;        // BIOS video mode (0449h, without the no-clear bit)
    int width = 0, height = 0;  // the picture as the monitor shows it
    std::string colours;      // "text", "16", "256", "32K", "64K", "16M"
    uint64_t shown_ns = 0;    // virtual time since power-on of the frame taken
    std::optional<uint64_t> ended_ns;  // virtual time the wait ended
    ScreenEnding ending = ScreenEnding::Open;
    std::string screenshot;   // host path of its screenshot; empty when none was taken
};

// "Mode 3 Test Screen, 8 pages, page 3": title and step, as screenshots
// and reports name the screen.
std::string full_screen_name(const ShownScreen& screen);

class ScreenRecord {
public:
    // A new screen at the start of a wait; the reference stays valid until
    // the next begin().
    ShownScreen& begin(ShownScreen screen);
    // The current wait ended by `how` at `now_ns`; only its first end counts.
    void end_current(ScreenEnding how, uint64_t now_ns);

    const std::vector<ShownScreen>& screens() const { return screens_; }

private:
    std::vector<ShownScreen> screens_;
};

}  // namespace app
