// The single faults of the fault-by-test matrix: every fault form of the
// simulated board, on one preset of each register family, with the
// registers each family has, bits 0-7, DAC entries and components, video
// memory offsets spread over every memory size and plane, and status
// register values.
#pragma once

#include <string>
#include <vector>

namespace matrix {

struct MatrixFault {
    std::string board;        // preset name (--board)
    std::string memory;       // --memory
    std::string fault;        // --fault text
    std::string fault_class;  // the row of the summary it counts in
};

std::vector<MatrixFault> matrix_faults();

}  // namespace matrix
