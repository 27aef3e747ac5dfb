// The identification flags of the session as one text, for table tests:
// is_201, is_201b, is_30x, is_60x, has_bus_select, has_ext_patterns_2.
#pragma once

#include <string>

#include "session/session.h"

inline std::string chip_flags_of_session() {
    std::string f;
    for (uint16_t v : {session.is_201, session.is_201b, session.is_30x, session.is_60x, session.has_bus_select,
                       session.has_ext_patterns_2})
        f += v ? '1' : '0';
    return f;
}
