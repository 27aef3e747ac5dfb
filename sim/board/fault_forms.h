// Every text form of a fault, with what it does and an example the parser
// takes, for kalvix --list-faults.
#pragma once

#include <span>

namespace sim {

struct FaultForm {
    const char* form;
    const char* meaning;
    const char* example;
};

std::span<const FaultForm> fault_forms();

}  // namespace sim
