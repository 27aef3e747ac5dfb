// A slice of the fault-by-test matrix, run through the kalvix binary with
// --result: the verdicts of a few dozen faults, caught or missed, must stay
// what they are, so that the published matrix cannot rot unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/scratch_path.h"
#include "matrix_runner.h"

namespace {

struct SliceCase {
    matrix::MatrixFault fault;
    const char* caught_by;  // the first test that catches it; "" when missed
};

const char* const MEMORY_TEST = "Memory Test1, Write Mode 2, Read Mode 1";  // the pass's name of its memory test

const SliceCase SLICE[] = {
    // Caught, each by the test of its register.
    {{"KT-50X", "512K", "CR09.7=0", ""}, "CRTC Registers"},
    {{"KT-50X", "512K", "SR02.3=0", ""}, MEMORY_TEST},
    {{"KT-50X", "512K", "AR10.0=0", ""}, "Attribute Controller Registers"},
    {{"KT-50X", "512K", "MISC.5=0", ""}, "Misc. Output Register"},
    {{"KT-50X", "512K", "FEAT.3=1", ""}, "Feature Control Register"},
    {{"KT-50X", "512K", "STATUS=01", ""}, "Input Status Register 1"},
    {{"KT-50X", "512K", "DACSTATE=01", ""}, "DAC State Register"},
    {{"KT-50X", "512K", "PEL.0=0", ""}, "PEL Mask Register"},
    {{"KT-50X", "512K", "HIDDENPEL=absent", ""}, "Extended (hidden) PEL Mask Register"},
    {{"KT-50X", "512K", "CRPROTECT=off", ""}, "CRTC Registers"},
    {{"KT-50X", "512K", "ARPROTECT=off", ""}, "Attribute Controller Registers"},
    {{"KT-50X", "512K", "DAC[7F].green.3=1", ""}, "25MHz DAC Color Palette"},
    {{"KT-50X", "512K", "SR0A.4=1", ""}, "Extended Sequencer Registers"},
    {{"KT-50X", "512K", "GR0B.5=1", ""}, "Extended Graphics Controller Registers"},
    {{"KT-50X", "512K", "CR19.0=1", ""}, "Extended CRTC Registers"},
    {{"KT-50X", "512K", "GRIDX.2=1", ""}, "Graphics Controller Registers"},
    {{"KT-205", "512K", "SR1F=ro", ""}, "Extended Sequencer Registers"},
    {{"KT-101", "256K", "VRAM[0].plane0.0=1", ""}, "256K Memory, Write/Read Test"},
    {{"KT-50X", "1M", "VRAM[0].plane0.0=0", ""}, MEMORY_TEST},
    // Missed: the self-checks do not reach these by their design.
    {{"KT-50X", "512K", "DACADDR.3=0", ""}, ""},       // each palette access sets its own index
    {{"KT-50X", "512K", "DACINDEX=noinc", ""}, ""},
    {{"KT-50X", "512K", "SR1C.0=0", ""}, ""},          // the clock register in use is not walked
    {{"KT-50X", "512K", "SR07.4=0", ""}, ""},          // read-only strap bits are not compared
    {{"KT-50X", "512K", "SRIDX.6=0", ""}, ""},         // no register above index 3Fh is written
    {{"KT-102", "512K", "SR1F.5=1", ""}, ""},
    {{"KT-101", "256K", "STATUS=01", ""}, ""},         // the family 1 pass has no input status test
    {{"KT-101", "256K", "VRAM[FFFF].plane0.0=1", ""}, ""},
};

TEST(FaultMatrixSlice, VerdictsStayAsPublished) {
    std::vector<matrix::MatrixFault> faults;
    for (const SliceCase& c : SLICE) faults.push_back(c.fault);
    matrix::RunnerOptions options;
    options.kalvix = KALVIX_BINARY;
    options.scratch_dir = scratch_path("fault-matrix").string();
    options.jobs = 4;
    options.timeout_seconds = 500;  // a hang guard: a sanitizer build on a loaded 2-core host is slow
    const std::vector<matrix::MatrixVerdict> verdicts = matrix::run_matrix(faults, options);
    std::filesystem::remove_all(options.scratch_dir);
    ASSERT_EQ(verdicts.size(), faults.size());
    for (size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(faults[i].board + " " + faults[i].memory + " " + faults[i].fault);
        ASSERT_TRUE(verdicts[i].ran) << verdicts[i].problem;
        const std::string first = verdicts[i].caught_by.empty() ? "" : verdicts[i].caught_by.front();
        EXPECT_EQ(first, SLICE[i].caught_by);
    }
}

}  // namespace
