/*
 * Formats the local time at a fixed width and sounds a falling two-tone beep.
 */
#include "video/alerts.h"

#include <cstdio>

#include "platform/platform.h"

void time_stamp_text(char buffer[25]) {
    char now[25] = {};
    local_time_text(now);
    std::snprintf(buffer, 25, "%24.24s", now);
}

void beep_error() {
    speaker_tone(1000, 16);
    speaker_tone(800, 16);
}
