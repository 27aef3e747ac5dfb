// The 24-character local time text of the C run-time ("Mon Dec  1 08:38:04
// 2026"): the day of the month padded to two places with a blank, no
// newline. Every platform formats its clock through this.
#pragma once

struct CalendarTime {
    int year = 1970;
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    int hour = 0, minute = 0, second = 0;
};

// `out` receives the 24 characters and a terminator.
void format_time_text(const CalendarTime& time, char out[25]);
