// The first register engine on a bare register board: what it writes,
// what it reports and how it counts.
#include <gtest/gtest.h>

#include <algorithm>

#include "diag/registers/blanking_wait.h"
#include "diag/registers/register_engine.h"
#include "port_log_board.h"
#include "report_text.h"
#include "session/session.h"

namespace {

// Runs the register engine, and once its fault report alone, on a board whose reads can be bent,
// then compares the return value, the session counters, the report text and the logged port writes
// with what is expected. Tests prepare held values, faults or the status source first; the engine
// then reaches the board through the installed platform and leaves its findings in the global
// session. That session outlives a test, so the fixture resets it before each of its own. The
// expected reports carry the fixed date in this header, so the board's clock text must stay
// constant.
constexpr const char* HEADER = "\n*** REGISTER WRITE/READ/COMPARE ERROR   Mon Dec 21 08:38:04 2026 ***\n\n";

class RegisterEngine : public ::testing::Test {
protected:
    void SetUp() override {
        session = TestSession{};
        reset_session();
        set_current_test_name("CRTC Registers");
        board.hold(0x3C2, -1, 0x01);  // colour I/O
    }

    // The order of these two members matters: installed refers to board, so board is built first
    // and destroyed last, and the platform never points at a board that is gone.
    PortLogBoard board;
    ScopedPlatform installed{board};
};

TEST_F(RegisterEngine, StuckLowBitReportsOnlyThatBitAndCountsEachValue) {
    // 4Fh has bit 7 clear, so the fault below leaves it intact when it is read. A start value with
    // bit 7 set would be read wrong and could not be restored.
    board.hold(0x3D5, 0x09, 0x4F);
    board.set_fault(0x3D5, 0x09, [](uint8_t held) { return uint8_t(held & 0x7F); });

    EXPECT_EQ(run_register_test(0x3D4, 0x09, 0x3D5, 0x3D5, 0xFF, 1), 1);

    // Bit 7 is wanted as 1 in the values 80h-FFh, which makes 128 mismatches. Each one is counted,
    // but the report names the bit once.
    EXPECT_EQ(session.total_failures, 128u);
    EXPECT_EQ(session.register_compare_errors, 128);
    EXPECT_EQ(report_text(session.error_report),
              std::string(HEADER) +
                  "    Test failed on:  CRTC Registers\n\n"
                  "    Read register: 3D5H   Index register: 3D4H loaded with 09H\n"
                  "    Bit 7 stuck low(0)\n"
                  "\n");
    EXPECT_EQ(board.held(0x3D5, 0x09), 0x4F) << "register restored";
}

TEST_F(RegisterEngine, FailureOnExactlyOneValue) {
    // Only A5h reads wrong. Bit 0 still comes back as 1 for other odd values, so it is not stuck,
    // and the report gives the value pair instead of a bit line.
    board.set_fault(0x3C5, 0x02, [](uint8_t held) { return held == 0xA5 ? uint8_t(0xA4) : held; });

    EXPECT_EQ(run_register_test(0x3C4, 0x02, 0x3C5, 0x3C5, 0xFF, 1), 1);

    EXPECT_EQ(session.total_failures, 1u);
    EXPECT_EQ(report_text(session.error_report),
              std::string(HEADER) +
                  "    Test failed on:  CRTC Registers\n\n"
                  "    Read register: 3C5H   Index register: 3C4H loaded with 02H\n"
                  "    Value read: A4H       Expected: A5H\n"
                  "\n");
}

TEST_F(RegisterEngine, GoodRegisterPassesAndLeavesTheReportAlone) {
    // A marker in the report buffer: a passing run must neither clear it nor write over it.
    session.error_report[0][0] = 'x';
    session.error_report[0][1] = 0;
    EXPECT_EQ(run_register_test(0x3C4, 0x02, 0x3C5, 0x3C5, 0xFF, 1), 0);
    EXPECT_EQ(session.total_failures, 0u);
    EXPECT_STREQ(session.error_report[0], "x");
}

TEST_F(RegisterEngine, IndexPortThatLosesTheIndexEndsTheTestUntouched) {
    // Index 13h reads back as 03h (13h & 0Fh), so the engine cannot know which register a data
    // write would reach. It has to stop before the first one, with one failure counted.
    board.set_index_fault(0x3C4, [](uint8_t held) { return uint8_t(held & 0x0F); });
    board.hold(0x3C5, 0x03, 0x77);

    EXPECT_EQ(run_register_test(0x3C4, 0x13, 0x3C5, 0x3C5, 0x3F, 1), 1);

    EXPECT_EQ(session.total_failures, 1u);
    EXPECT_EQ(report_text(session.error_report),
              std::string(HEADER) +
                  "    Test failed on:  CRTC Registers\n\n"
                  "    Read register: 3C4H\n"
                  "    Value read: 03H       Expected: 13H\n"
                  "\n");
    // Indexed writes are logged as 3C5[index]=value, so searching for the bare port number catches
    // a write to it under any index.
    for (const std::string& w : board.writes) EXPECT_EQ(w.find("3C5"), std::string::npos) << w;
}

TEST_F(RegisterEngine, StrictCompareCatchesAReservedBitReadingOne) {
    board.set_fault(0x3CF, 0x05, [](uint8_t held) { return uint8_t(held | 0x80); });

    // Mask 7Bh leaves out bits 7 and 2. The last argument, 1, asks for the strict compare: the
    // expected value has bit 7 clear while each read has it set, so all 256 loop values fail.
    EXPECT_EQ(run_register_test(0x3CE, 0x05, 0x3CF, 0x3CF, 0x7B, 1), 1);
    EXPECT_EQ(session.total_failures, 256u);
    EXPECT_NE(report_text(session.error_report).find("    Bit 7 stuck high(1)\n"
                                                    "    One or more reserved/unused bits were set to 1 in the value read\n"),
              std::string::npos);

    // Compared under the mask only, the same register passes.
    session.total_failures = 0;
    EXPECT_EQ(run_register_test(0x3CE, 0x05, 0x3CF, 0x3CF, 0x7B, 0), 0);
    EXPECT_EQ(session.total_failures, 0u);
}

// The four rows fit one rule: the line appears when read & written & ~expected is not zero. For
// FFh, 7Fh, FFh that gives 80h; for written 7Fh it gives 0, because the loop value never had the
// bit.
TEST(RegisterFaultReport, ReservedLineOnlyWhenTheLoopValueHadTheBit) {
    struct Case {
        uint8_t written, expected, read;
        bool reserved_line;
    };
    const Case cases[] = {
        {0x7F, 0x7F, 0xFF, false},  // bit 7 read 1, but the loop value had it 0
        {0xFF, 0x7F, 0xFF, true},
        {0x80, 0x00, 0x80, true},
        {0x80, 0x00, 0x00, false},  // nothing read in the masked-off bit
    };
    PortLogBoard board;
    const ScopedPlatform installed(board);
    // The report is not cleared between rows. The last row expects no line right after one that
    // has it, so each call must start the report afresh.
    for (const Case& c : cases) {
        BitFaultRecord record;
        report_register_fault(0, 0, 0x3CC, c.read, c.expected, c.written, record);
        const bool has_line =
            report_text(session.error_report).find("reserved/unused bits were set") != std::string::npos;
        EXPECT_EQ(has_line, c.reserved_line) << std::hex << int(c.written);
    }
}

TEST_F(RegisterEngine, Sr16KeepsItsHighNibble) {
    board.hold(0x3C5, 0x16, 0xA3);

    EXPECT_EQ(run_register_test(0x3C4, 0x16, 0x3C5, 0x3C5, 0x0F, 0), 0);

    // The mask 0Fh covers the low nibble only, so the high nibble Ah has to go out with each
    // write: loop value 05h is written as A5h, never as 05h.
    for (uint8_t v : board.values_written(0x3C5, 0x16)) EXPECT_EQ(v & 0xF0, 0xA0) << std::hex << int(v);
    EXPECT_EQ(board.held(0x3C5, 0x16), 0xA3);
}

TEST_F(RegisterEngine, HiddenDacModeSkipsTheTopValuesAndResetsThePelMask) {
    constexpr int HIDDEN = PortLogBoard::HIDDEN_PEL;
    board.hold(0x3C6, HIDDEN, 0x5A);
    board.hold(0x3C6, -1, 0xFF);
    // One bad value in the middle of the loop, 40h read as 41h, forces an extra restore there
    // besides the one at the end. That is where the 2 added to C6h (198) below comes from.
    board.set_fault(0x3C6, HIDDEN, [](uint8_t held) { return held == 0x40 ? uint8_t(0x41) : held; });
    session.hidden_dac_mode = 1;

    EXPECT_EQ(run_register_test(0, 0, 0x3C6, 0x3C6, 0xFF, 1), 1);
    session.hidden_dac_mode = 0;

    const std::vector<uint8_t> tested = board.values_written(0x3C6, HIDDEN);
    EXPECT_EQ(std::count_if(tested.begin(), tested.end(), [](uint8_t v) { return v >= 0xC6 && v != 0x5A; }), 0);
    EXPECT_EQ(tested.size(), 0xC6u + 2) << "00h-C5h, the restore after 40h, the final restore";
    EXPECT_EQ(board.held(0x3C6, HIDDEN), 0x5A);
    // Each restoring write is followed by FFh to the ordinary PEL mask.
    const std::vector<uint8_t> ordinary = board.values_written(0x3C6);
    EXPECT_EQ(std::count(ordinary.begin(), ordinary.end(), 0xFF), 2);
    EXPECT_EQ(board.writes.back(), "3C6=FF");
    EXPECT_EQ(session.total_failures, 1u);
}

TEST_F(RegisterEngine, Kt303WaitsForBlankingBeforeClockRegisterWrites) {
    int phase = 0;
    // Reads 0-2 give 0, reads 3-5 give 1, reads 6-8 give 0 again. The phase runs on across the
    // cases, so a wait may begin at any point of the cycle.
    board.status = [&phase] { return uint8_t((phase++ / 3) % 2); };  // blanking toggles every 3 reads
    struct Case {
        uint8_t chip_id;
        uint8_t index;
        bool waits;
    };
    const Case cases[] = {{0x36, 0x01, true}, {0x36, 0x1F, true}, {0x36, 0x02, false}, {0x52, 0x01, false}};
    for (const Case& c : cases) {
        board.chip_id = c.chip_id;
        board.status_reads = 0;
        run_register_test(0x3C4, c.index, 0x3C5, 0x3C5, 0x3F, 0);
        // A wait before each of the 256 loop writes needs at least 256 status reads in total,
        // which tells waiting from not waiting. The engine's return value is not looked at here.
        EXPECT_EQ(board.status_reads >= 256, c.waits) << std::hex << int(c.chip_id) << " SR" << int(c.index);
    }
}

TEST_F(RegisterEngine, BlankingThatNeverEndsIsReportedNotAHang) {
    struct Case {
        uint8_t status;
        const char* finding;
    };
    const Case cases[] = {{0x01, "    Blanking bit(0) stuck high"}, {0x00, "    No blanking interval detected"}};
    for (const Case& c : cases) {
        // Both cases run under a single SetUp, so the counters have to be cleared by hand.
        session.total_failures = 0;
        session.register_compare_errors = 0;
        board.chip_id = 0x36;
        board.status = [&c] { return c.status; };
        board.status_reads = 0;
        board.hold(0x3C5, 0x01, 0x21);
        set_current_test_name("Sequencer Registers");

        EXPECT_EQ(run_register_test(0x3C4, 0x01, 0x3C5, 0x3C5, 0x3D, 1), 1);

        // The bound on status reads is what turns a bit that never changes into a report instead
        // of an endless loop.
        EXPECT_LE(board.status_reads, 2 * BLANKING_WAIT_READ_LIMIT);
        EXPECT_EQ(session.total_failures, 1u);
        // A failed wait counts as a failure but not as a compare error, since no value was
        // compared.
        EXPECT_EQ(session.register_compare_errors, 0);
        EXPECT_EQ(report_text(session.error_report),
                  std::string("\n*** ERROR DETECTING VERT/HORIZ RETRACE   Mon Dec 21 08:38:04 2026 ***\n\n"
                              "    Test failed on:  Sequencer Registers\n"
                              "    while waiting for the end of a blanking interval\n"
                              "    to write 3C5H, index register 3C4H loaded with 01H\n\n") +
                      c.finding + "\n");
        EXPECT_EQ(board.held(0x3C5, 0x01), 0x21);
    }
}

}  // namespace
