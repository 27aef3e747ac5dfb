// Output the host could not take: a write or a close of a report file, a
// COM or LPT file, a screenshot or standard output that failed (a full
// disk, /dev/full, a vanished network share). The first failure of each
// output is told at once, as one line on standard error naming the host
// path and the reason; the run goes on, and the launcher ends it with
// EXIT_OUTPUT_LOST, so that a harness never takes a lost report for a pass.
#pragma once

#include <string>
#include <vector>

class OutputLoss {
public:
    // `path`: the host path, or "standard output"; `reason`: what failed.
    void report(const std::string& path, const std::string& reason);
    void report_errno(const std::string& path, int error);
    bool any() const { return !told_.empty(); }
    // The outputs that lost data, in the order they were told.
    const std::vector<std::string>& outputs() const { return told_; }

private:
    std::vector<std::string> told_;  // outputs already told, once each
};
