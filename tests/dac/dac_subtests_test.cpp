// The comprehensive DAC test's sub-tests and its error file, run on the
// simulated board with and without DAC faults.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "common/text_search.h"
#include "diag/dac/dac_error_log.h"
#include "diag/dac/dac_subtests.h"
#include "session/session.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class DacSubtests : public ::testing::Test {
protected:
    void SetUp() override {
        session = TestSession{};
        reset_session();
    }
    void TearDown() override { end_dac_error_run(); }
};

TEST_F(DacSubtests, GoodBoardLogsNothingAndCreatesNoFile) {
    SimulatedPc pc;
    begin_dac_error_run();
    run_dac_subtests();
    EXPECT_EQ(dac_error_count(), 0u);
    end_dac_error_run();
    EXPECT_EQ(pc.file_text(DAC_ERROR_FILE), "");
}

// Red bit 0 stuck at 1: the 22h and 00h runs log every entry, the 3Fh run
// nothing (bit 0 is written as 1 there anyway).
TEST_F(DacSubtests, StuckRedBitShowsInTheAllRuns) {
    SimulatedPc pc({.faults = {"DAC[*].red.0=1"}});
    begin_dac_error_run();
    dac_test_all(0x22);
    EXPECT_EQ(dac_error_count(), 256u);
    dac_test_all(0x00);
    EXPECT_EQ(dac_error_count(), 512u);
    dac_test_all(0x3F);
    EXPECT_EQ(dac_error_count(), 512u);
    end_dac_error_run();

    const std::vector<std::string> lines = lines_of(pc.file_text(DAC_ERROR_FILE));
    ASSERT_GE(lines.size(), 7u + 512u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(95, '*'));
    EXPECT_EQ(lines[4], "DAC COMPREHENSIVE TEST ERROR REPORT, MODE 03h:");
    EXPECT_EQ(lines[5].size(), 24u);  // the local time
    EXPECT_EQ(lines[7], "All Ones Test:  ADR: 00h, DST: 00h, RGB(written): 22h, 22h, 22h, RGB(read): 23h, 22h, 22h");
    EXPECT_EQ(lines[7 + 256],
              "All Zeroes Test:  ADR: 00h, DST: 00h, RGB(written): 00h, 00h, 00h, RGB(read): 01h, 00h, 00h");
    EXPECT_EQ(lines[7 + 511],
              "All Zeroes Test:  ADR: FFh, DST: 00h, RGB(written): 00h, 00h, 00h, RGB(read): 01h, 00h, 00h");
}

// One stuck bit of one entry, seen by each sub-test with its own label and
// its own ADR/DST.
struct SingleEntryCase {
    const char* fault;
    void (*run)();
    const char* first_line;
    uint32_t errors;
};

const SingleEntryCase SINGLE_ENTRY_CASES[] = {
    // Walking zeroes: entry 05h's green bit 2 stuck low reads 3Bh where 3Fh
    // belongs, on every pass but its own.
    {"DAC[05].green.2=0", [] { dac_test_walking(0x3F, 0x00); },
     "Walking Zeroes Test:  ADR: 05h, DST: 00h, RGB(written): 3Fh, 3Fh, 3Fh, RGB(read): 3Fh, 3Bh, 3Fh", 255},
    // Walking ones: the walker is seen wrong only on its own entry.
    {"DAC[05].green.2=0", [] { dac_test_walking(0x00, 0x3F); },
     "Walking Ones Test:  ADR: 05h, DST: 05h, RGB(written): 00h, 00h, 00h, RGB(read): 3Fh, 3Bh, 3Fh", 1},
    // Sliding: the single one passes bit 8 (green bit 2) in step 8 only.
    {"DAC[05].green.2=0", [] { dac_test_sliding(false); },
     "Sliding Zeroes Test:  ADR: 05h, DST: 00h, RGB(written): 00h, 04h, 00h, RGB(read): 00h, 00h, 00h", 1},
    // Inverted: every step but step 8 writes green bit 2 as 1.
    {"DAC[05].green.2=0", [] { dac_test_sliding(true); },
     "Sliding Ones Test:  ADR: 05h, DST: 00h, RGB(written): 3Fh, 3Fh, 3Eh, RGB(read): 3Fh, 3Bh, 3Eh", 17},
    // Address as data: entry 05h gets (0 XOR i) for i = 0..63; bit 2 is set
    // in half of those values.
    {"DAC[05].green.2=0", [] { dac_test_address_as_data(); },
     "Address as Data Test:  ADR: 05h, DST: 00h, RGB(written): 04h, 04h, 04h, RGB(read): 04h, 00h, 04h", 32},
    // Total colour: entry 05h takes n = 5 + 256k; green bit 2 is n's bit 8.
    {"DAC[05].green.2=0", [] { dac_test_total_color(); },
     "Total Color Test:  ADR: 05h, DST: 00h, RGB(written): 00h, 04h, 05h, RGB(read): 00h, 00h, 05h", 512},
};

TEST_F(DacSubtests, SingleEntryFaultPerSubtest) {
    for (const SingleEntryCase& c : SINGLE_ENTRY_CASES) {
        SCOPED_TRACE(c.first_line);
        SimulatedPc pc({.faults = {c.fault}});
        begin_dac_error_run();
        c.run();
        EXPECT_EQ(dac_error_count(), c.errors);
        end_dac_error_run();
        const std::vector<std::string> lines = lines_of(pc.file_text(DAC_ERROR_FILE));
        ASSERT_GE(lines.size(), 8u);
        EXPECT_EQ(lines[7], c.first_line);
    }
}

// A stuck bit of the palette address aliases pairs of entries: writing one
// entry changes the other, which the walking runs see.
TEST_F(DacSubtests, StuckAddressBitFailsTheWalkingTests) {
    SimulatedPc pc({.faults = {"DACADDR.3=0"}});
    begin_dac_error_run();
    dac_test_all(0x22);
    EXPECT_EQ(dac_error_count(), 0u) << "each entry is written and read back through the same alias";
    dac_test_walking(0x00, 0x3F);
    EXPECT_GT(dac_error_count(), 0u);
    end_dac_error_run();
    // Entry 08h is entry 00h: walking entry 08h shows at ADR 00h.
    EXPECT_THAT(pc.file_text(DAC_ERROR_FILE),
                HasSubstr("Walking Ones Test:  ADR: 00h, DST: 08h, RGB(written): 00h, 00h, 00h, RGB(read): 3Fh, 3Fh, 3Fh"));
}

// Auto-increment is never used by the test: each access sets its index, so
// a DAC whose indexes do not advance passes here (the BIOS's block loads
// would show it).
TEST_F(DacSubtests, IndexThatDoesNotIncrementIsNotSeen) {
    SimulatedPc pc({.faults = {"DACINDEX=noinc"}});
    begin_dac_error_run();
    run_dac_subtests();
    EXPECT_EQ(dac_error_count(), 0u);
    end_dac_error_run();
}

// The first faulty run of the program empties the file, later ones append.
TEST_F(DacSubtests, LaterRunsWithErrorsAppendAHeading) {
    SimulatedPc pc({.faults = {"DAC[10].blue.5=0"}});
    for (int run = 0; run < 2; ++run) {
        begin_dac_error_run();
        dac_test_all(0x3F);
        ASSERT_EQ(dac_error_count(), 1u);
        end_dac_error_run();
        ++session.dac_error_runs;
    }
    const std::string text = pc.file_text(DAC_ERROR_FILE);
    EXPECT_EQ(count_of(text, "DAC COMPREHENSIVE TEST ERROR REPORT"), 2u);
    EXPECT_EQ(count_of(text, "All Ones Test:  ADR: 10h"), 2u);

    session.dac_error_runs = 0;  // a new program run starts the file anew
    begin_dac_error_run();
    dac_test_all(0x3F);
    end_dac_error_run();
    EXPECT_EQ(count_of(pc.file_text(DAC_ERROR_FILE), "DAC COMPREHENSIVE TEST ERROR REPORT"), 1u);
}

}  // namespace
