// Runs kalvix once per fault, many at a time, and reads each run's
// --result document: which self-checking tests caught the fault.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fault_catalog.h"

namespace matrix {

struct MatrixVerdict {
    bool ran = false;                     // a result document was read
    std::vector<std::string> caught_by;   // names of the tests that failed, in order, once each
    std::string end;                      // the result's "end"
    int exit_status = -1;
    std::string problem;                  // why there is no verdict (timeout, no document, ...)
};

struct RunnerOptions {
    std::string kalvix;        // path of the kalvix executable
    std::string scratch_dir;   // where the result documents go (created)
    int jobs = 1;
    int timeout_seconds = 120; // a run that takes longer is stopped and reported
    // Called after each run ends, with the runs done so far and the total.
    std::function<void(size_t done, size_t total)> progress;
};

// One verdict per fault, in the order of `faults`. The scratch folder and
// one folder per run in it are made before any run starts; when one cannot
// be made, std::runtime_error names it and the reason, and nothing runs.
std::vector<MatrixVerdict> run_matrix(const std::vector<MatrixFault>& faults, const RunnerOptions& options);

// The words the launcher gets for one fault (without the executable).
std::vector<std::string> matrix_command(const MatrixFault& fault, const std::string& result_path);

}  // namespace matrix
