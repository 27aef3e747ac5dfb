// A fault a board can be built with. Each is visible only through the ports
// and memory, as the same defect in silicon would be. The text form (for the
// launcher's --fault) is parsed by parse_fault; see the README for it.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

struct Fault {
    std::string text;  // the spec it was parsed from, for messages
    // The fields are defined with the chip model that applies them.
};

// Parses one fault spec. On error returns false and sets `error` to a
// one-line message naming the spec and what is wrong with it.
bool parse_fault(const std::string& spec, Fault& fault, std::string& error);

}  // namespace sim
