/*
 * Turns each recorded screen into a JSON object, in record order, formatting modes, sizes and
 * times as a reader of the result expects them.
 */
#include "screens/screens_json.h"

#include <cstdio>

namespace app {

namespace {

// The integer division drops part microseconds first: 1234567 ns becomes 1234, then 1.234 ms.
double milliseconds(uint64_t ns) { return static_cast<double>(ns / 1000) / 1000.0; }

nlohmann::ordered_json screen_json(const ShownScreen& s) {
    char mode[8];
    // The mask keeps the mode to two hex digits, so the text fits its buffer.
    std::snprintf(mode, sizeof mode, "%02Xh", s.mode & 0xFFu);
    char resolution[32];
    std::snprintf(resolution, sizeof resolution, "%dx%d", s.width, s.height);
    nlohmann::ordered_json j = {{"number", s.number},
                                {"name", full_screen_name(s)},
                                {"test", s.title},
                                {"step", s.step},
                                {"available", s.available},
                                {"mode", mode},
                                {"resolution", resolution},
                                {"colours", s.colours},
                                {"wait", s.wait},
                                {"shown_at_ms", milliseconds(s.shown_ns)}};
    // ended_ns may be empty while the screen is open, so it is dereferenced only in the other
    // branch; end_current sets both fields together.
    if (s.ending == ScreenEnding::Open) {
        j["ended_by"] = nullptr;
    } else {
        j["ended_by"] = screen_ending_name(s.ending);
        j["ended_at_ms"] = milliseconds(*s.ended_ns);
    }
    j["screenshot"] = s.screenshot.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s.screenshot);
    return j;
}

}  // namespace

nlohmann::ordered_json screens_json(const ScreenRecord& record) {
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    for (const ShownScreen& s : record.screens()) screens.push_back(screen_json(s));
    return screens;
}

}  // namespace app
