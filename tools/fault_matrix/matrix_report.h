// The matrix as files: the full table (one row per fault) and the summary
// per fault class that the README publishes.
#pragma once

#include <string>
#include <vector>

#include "fault_catalog.h"
#include "matrix_runner.h"

namespace matrix {

// Tab-separated: board, memory, fault, class, verdict (caught, missed or
// no verdict), the tests that caught it, the run's end and exit status.
std::string matrix_table(const std::vector<MatrixFault>& faults, const std::vector<MatrixVerdict>& verdicts);

// Markdown: per class the faults tried, caught and missed, the missed ones
// named, and the runs that gave no verdict.
std::string matrix_summary(const std::vector<MatrixFault>& faults, const std::vector<MatrixVerdict>& verdicts);

}  // namespace matrix
