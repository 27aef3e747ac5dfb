// The text of a report buffer as a flush would print it.
#pragma once

#include <string>

#include "session/session.h"

inline std::string report_text(const ReportLines& lines) {
    std::string text;
    for (const auto& line : lines) {
        if (line[0] == 0) break;
        text += line;
    }
    return text;
}
