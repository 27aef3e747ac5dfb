/*
 * Turns the fault list and its verdicts into two texts: one row per fault, and counts per fault
 * class. Both functions pair faults[i] with verdicts[i], so the verdicts must be in the same order
 * and at least as many, as run_matrix returns them. They only build and return strings; writing
 * them anywhere is left to the caller.
 */
#include "matrix_report.h"

#include <map>
#include <sstream>

namespace matrix {

namespace {

// ran is tested first, because a run without a verdict also has an empty caught_by and would
// otherwise read as missed.
std::string verdict_word(const MatrixVerdict& v) {
    if (!v.ran) return "no verdict";
    return v.caught_by.empty() ? "missed" : "caught";
}

std::string joined(const std::vector<std::string>& words, const char* separator) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += separator;
        out += w;
    }
    return out;
}

}  // namespace

std::string matrix_table(const std::vector<MatrixFault>& faults, const std::vector<MatrixVerdict>& verdicts) {
    std::ostringstream out;
    out << "board\tmemory\tfault\tclass\tverdict\tcaught_by\tend\texit_status\n";
    for (size_t i = 0; i < faults.size(); ++i) {
        const MatrixFault& f = faults[i];
        const MatrixVerdict& v = verdicts[i];
        // The caught_by column holds the failed tests joined with "; ", nothing for a missed
        // fault, or the problem text when the run gave no verdict.
        out << f.board << '\t' << f.memory << '\t' << f.fault << '\t' << f.fault_class << '\t' << verdict_word(v)
            << '\t' << (v.ran ? joined(v.caught_by, "; ") : v.problem) << '\t' << v.end << '\t' << v.exit_status
            << '\n';
    }
    return out.str();
}

std::string matrix_summary(const std::vector<MatrixFault>& faults, const std::vector<MatrixVerdict>& verdicts) {
    struct Row {
        size_t tried = 0, caught = 0, missed = 0, no_verdict = 0;
        std::vector<std::string> missed_faults;
    };
    std::map<std::string, Row> rows;
    std::vector<std::string> order;
    for (size_t i = 0; i < faults.size(); ++i) {
        const MatrixFault& f = faults[i];
        // The map sorts by class name, so order keeps the classes as they first appear. The check
        // must precede rows[...], which inserts the class.
        if (!rows.count(f.fault_class)) order.push_back(f.fault_class);
        Row& row = rows[f.fault_class];
        ++row.tried;
        const MatrixVerdict& v = verdicts[i];
        if (!v.ran) {
            ++row.no_verdict;
        } else if (v.caught_by.empty()) {
            ++row.missed;
            row.missed_faults.push_back(f.board + " " + f.memory + " " + f.fault);
        } else {
            ++row.caught;
        }
    }
    std::ostringstream out;
    out << "| Fault class | Tried | Caught | Missed | No verdict |\n|---|---|---|---|---|\n";
    for (const std::string& name : order) {
        const Row& r = rows[name];
        out << "| " << name << " | " << r.tried << " | " << r.caught << " | " << r.missed << " | " << r.no_verdict
            << " |\n";
    }
    for (const std::string& name : order) {
        const Row& r = rows[name];
        if (r.missed_faults.empty()) continue;
        out << "\nMissed, " << name << ": " << joined(r.missed_faults, ", ") << "\n";
    }
    return out.str();
}

}  // namespace matrix
