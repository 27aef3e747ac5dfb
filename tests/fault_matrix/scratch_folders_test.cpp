// The matrix tool's scratch folders: one that cannot be made stops the
// tool before any run starts, naming the folder and the reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/file_contents.h"
#include "common/scratch_path.h"
#include "matrix_runner.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A scratch area with a regular file where a folder should go.
struct BlockedArea {
    fs::path root;
    // Only the parent of the blocking file is made as a folder. For "runs/dir-1" that makes a real
    // "runs", so the obstacle is met one level deeper. Removing the root first clears what an
    // interrupted run left behind.
    BlockedArea(const std::string& name, const std::string& file) : root(scratch_path(name)) {
        fs::remove_all(root);
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "not a folder\n";
    }
    ~BlockedArea() {
        // The error_code overload reports instead of throwing; an exception leaving a destructor
        // would end the whole test program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// All three paths are relative to the area's root.
struct BlockedCase {
    const char* what;
    const char* file;     // the regular file in the way
    const char* scratch;  // the scratch folder asked for
    const char* named;    // the folder the message names
};

const BlockedCase BLOCKED[] = {
    {"the scratch folder is a file", "runs", "runs", "runs"},
    {"a parent of it is a file", "out", "out/runs", "out/runs"},
    {"the second run's folder is a file", "runs/dir-1", "runs", "runs/dir-1"},
};

// Two faults are passed so that a second run folder, dir-1, is needed at all.
TEST(FaultMatrixScratch, AFolderThatCannotBeMadeIsNamedBeforeAnyRun) {
    const matrix::MatrixFault fault{"KT-50X", "512K", "CR09.7=0", ""};
    for (const BlockedCase& c : BLOCKED) {
        SCOPED_TRACE(c.what);
        const BlockedArea area("fault-matrix-scratch", c.file);
        matrix::RunnerOptions options;
        options.kalvix = KALVIX_BINARY;
        options.scratch_dir = (area.root / c.scratch).string();
        try {
            matrix::run_matrix({fault, fault}, options);
            // Without this a run that throws nothing would pass, since the message is only checked
            // in the handler.
            ADD_FAILURE() << "the matrix ran without its folders";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "cannot create the folder " + (area.root / c.named).string() + ": Not a directory");
        }
        // This counts most in the dir-1 row: there "runs" is a real folder and the first run's own
        // folder is not blocked, so a missing result shows that the folders are made before the
        // first run starts.
        EXPECT_FALSE(fs::exists(fs::path(options.scratch_dir) / "run-0.json"));
    }
}

TEST(FaultMatrixScratch, TheToolEndsWithStatus1AndTheMessage) {
    const BlockedArea area("fault-matrix-tool", "out");
    // The file lies beside the blocked "out", so it can be written and goes away with the area.
    const fs::path errors = area.root / "stderr.txt";
    const std::string command = std::string("'") + KALVIX_FAULT_MATRIX + "' --kalvix '" + KALVIX_BINARY + "' --out '" +
                                (area.root / "out").string() + "' --jobs 1 >/dev/null 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // system() returns a wait status, and the exit code in it has meaning only if the process
    // ended normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The whole of stderr is compared, so any extra line fails too.
    EXPECT_EQ(file_contents(errors), "kalvix_fault_matrix: cannot create the folder " + (area.root / "out" / "runs").string() +
                        ": Not a directory\n");
}

}  // namespace
