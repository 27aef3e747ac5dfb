// Local calendar time of the simulated PC, counted as seconds since
// 1970-01-01 00:00:00 local time (no time zone: the PC's clock simply shows
// local time), and its texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1-12
    int hour = 0, minute = 0, second = 0;
};

int64_t epoch_from_civil(const CivilTime& t);
CivilTime civil_from_epoch(int64_t epoch_seconds);

// "Mon Dec 21 08:38:04 2026": 24 characters, no newline.
std::string local_time_text(int64_t epoch_seconds);

// "YYYY-MM-DDTHH:MM:SS" (years 1980-2099, as a PC's clock can hold them);
// nothing when the text is not such a time or names no real date.
std::optional<int64_t> parse_local_time(std::string_view text);

// The host's local time now: only for the launcher's default start time.
int64_t host_local_time_now();

}  // namespace sim
