// Fault classes of the board seen by the factory program's own self-checks:
// each fails the test that looks at it, with the report a board with that
// defect in silicon would give. (The program's tests cover good boards and
// the common fault reports; these are the classes they do not use.)
#include <gtest/gtest.h>

#include <string>

#include "common/simulated_pc.h"
#include "diag/registers/dac_palette_test.h"
#include "diag/registers/extended_tests.h"
#include "diag/registers/retrace_test.h"
#include "diag/registers/standard_tests.h"
#include "diag/report_text.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/chip_id.h"

namespace {

using SelfCheck = uint8_t (*)();

// Identifies the board as the program does at start.
void start_session() {
    session = TestSession{};
    reset_session();
    identify_chip();
    read_memory_size();
    set_bios_mode(3);
}

struct FaultCase {
    const char* fault;
    const char* model;
    SelfCheck check;
    std::vector<std::string> report_has;  // in the error report (or the retrace report)
    std::string keys = "";                // answers for failures shown at once
    const char* second_fault = nullptr;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.fault << (c.second_fault ? std::string(" ") + c.second_fault : "");
}

class FaultyBoard : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyBoard, FailsTheTestThatLooksAtTheFault) {
    const FaultCase& c = GetParam();
    std::vector<std::string> faults = {c.fault};
    if (c.second_fault) faults.push_back(c.second_fault);
    SimulatedPc pc({.model = c.model, .faults = faults, .keys = c.keys});
    start_session();
    const uint8_t result = c.check();
    const std::string report = report_text(session.error_report) + report_text(session.retrace_report);
    EXPECT_GT(session.total_failures, 0u) << report;
    if (c.keys.empty()) {
        EXPECT_EQ(result, 1) << report;
    }
    for (const std::string& text : c.report_has) EXPECT_NE(report.find(text), std::string::npos) << text << " in\n" << report;
}

INSTANTIATE_TEST_SUITE_P(
    FaultClasses, FaultyBoard,
    ::testing::Values(
        FaultCase{"SR02.1=inv", "KT-50X", test_sequencer, {"Bit 1 always opposite of expected value"}},
        // A bit that reads another: every value that fails has bit 4 wrong,
        // so the analysis of the failing values sees it always opposite...
        FaultCase{"SR03.4=bit0", "KT-50X", test_sequencer, {"Bit 4 always opposite of expected value"}},
        // ...unless another fault makes values fail in which bit 4 is right.
        FaultCase{"SR03.4=bit0", "KT-50X", test_sequencer, {"Bit 4 influenced by other bit settings",
                                                             "Bit 5 stuck low(0)"}, "", "SR03.5=0"},
        FaultCase{"GRIDX.3=0", "KT-50X", test_graphics_controller, {"Read register: 3CEH", "Expected: 08H"}},
        // A register that ignores writes keeps its power-on value.
        FaultCase{"SR04=ro", "KT-50X", test_sequencer, {"Index register: 3C4H loaded with 04H"}},
        // A component bit stuck in every entry fails at the first one.
        FaultCase{"DAC[*].blue.1=1", "KT-202", test_dac_palette, {"Palete index: 000H"}},
        FaultCase{"STATUS.3=0", "KT-205", test_input_status, {"No vertical retrace detected"}},
        FaultCase{"HIDDENPEL=absent", "KT-50X", test_hidden_pel_mask, {"Extended (hidden) PEL Mask Register"}},
        FaultCase{"SR1F=ro", "KT-50X", test_ext_sequencer, {"Index register: 3C4H loaded with 1FH"}, "Enter"},
        FaultCase{"GR20.2=0", "KT-205", test_ext_graphics_controller, {"Index: 20h", "Bit 2 stucks at 0"}, "Enter"},
        FaultCase{"CR1D.0=1", "KT-303", test_ext_crtc, {"Index register: 3D4H loaded with 1DH"}, "Enter"}));

}  // namespace
