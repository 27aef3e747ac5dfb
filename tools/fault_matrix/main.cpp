// kalvix_fault_matrix: runs the self-checks on one preset of each register
// family against every single fault of the catalog, in parallel, and
// writes which tests catch each fault.
//
//   kalvix_fault_matrix [--kalvix PATH] [--out DIR] [--jobs N]
//
// Writes DIR/fault-matrix.tsv (every fault) and DIR/fault-matrix-summary.md
// (per fault class), and prints the summary with the count and the time;
// standard error shows the runs done as they end.
// Status 1 when a folder or file cannot be made, written or removed (the
// message names it and the reason), 2 for a bad command line.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "fault_catalog.h"
#include "matrix_report.h"
#include "matrix_runner.h"

namespace {

bool write_file(const std::filesystem::path& path, const std::string& text) {
    errno = 0;
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "kalvix_fault_matrix: could not write %s: %s\n", path.c_str(),
                     errno != 0 ? std::strerror(errno) : "the write failed");
        return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: kalvix_fault_matrix [--kalvix PATH] [--out DIR] [--jobs N]\n");
    return 2;
}

int run(int argc, char** argv) {
    const std::filesystem::path self = std::filesystem::absolute(argv[0]).parent_path();
    matrix::RunnerOptions options;
    options.kalvix = (self / ".." / ".." / "app" / "kalvix").lexically_normal().string();
    std::filesystem::path out_dir = std::filesystem::current_path() / "fault-matrix";
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (arg == "--kalvix") {
            options.kalvix = value;
        } else if (arg == "--out") {
            out_dir = value;
        } else if (arg == "--jobs") {
            char* end = nullptr;
            const long jobs = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != 0 || jobs < 1 || jobs > 1024) return usage();
            options.jobs = static_cast<int>(jobs);
        } else {
            return usage();
        }
    }
    if (::access(options.kalvix.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "kalvix_fault_matrix: %s is not an executable (give --kalvix PATH)\n", options.kalvix.c_str());
        return 2;
    }
    options.scratch_dir = (out_dir / "runs").string();

    const auto faults = matrix::matrix_faults();
    const auto started = std::chrono::steady_clock::now();
    // Progress on standard error: a line each twentieth of the runs.
    options.progress = [started](size_t done, size_t total) {
        if (done != total && done * 20 / total == (done - 1) * 20 / total) return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "kalvix_fault_matrix: %zu of %zu runs done (%.0f s)\n", done, total, seconds);
    };
    const auto verdicts = matrix::run_matrix(faults, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::string summary = matrix::matrix_summary(faults, verdicts);
    if (!write_file(out_dir / "fault-matrix.tsv", matrix::matrix_table(faults, verdicts)) ||
        !write_file(out_dir / "fault-matrix-summary.md", summary))
        return 1;
    std::printf("%s\n%zu runs in %.0f s on %d jobs; table in %s\n", summary.c_str(), faults.size(), seconds, options.jobs,
                (out_dir / "fault-matrix.tsv").c_str());
    std::error_code error;
    std::filesystem::remove_all(options.scratch_dir, error);
    if (error) {
        std::fprintf(stderr, "kalvix_fault_matrix: cannot remove the folder %s: %s\n", options.scratch_dir.c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A folder that cannot be made (and any other failure of the host's
    // file system) ends the tool with its path and the reason.
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kalvix_fault_matrix: %s\n", failure.what());
        return 1;
    }
}
