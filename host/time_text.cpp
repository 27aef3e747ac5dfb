/*
 * Writes a calendar time as fixed-width text, bounding the table indexes first and the length
 * last.
 */
#include "host/time_text.h"

#include <cstdio>

namespace {
constexpr const char* WEEKDAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// A negative C++ remainder is lifted into range: month 0 gives -1, then 11, "Dec".
int wrap(int value, int count) { return ((value % count) + count) % count; }
}  // namespace

void format_time_text(const CalendarTime& t, char out[25]) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %4d", WEEKDAYS[wrap(t.weekday, 7)],
                  MONTHS[wrap(t.month - 1, 12)], t.day, t.hour, t.minute, t.second, t.year);
    // Cuts longer text, such as a five-digit year.
    std::snprintf(out, 25, "%.24s", text);
}
