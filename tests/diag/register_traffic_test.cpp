// Register tests whose port traffic is the point: the CRTC protection
// check, the extended CRTC clean-up and the extended table walk.
#include <gtest/gtest.h>

#include <algorithm>

#include "diag/registers/extended_tests.h"
#include "diag/registers/standard_tests.h"
#include "diag/registers/statistics_engine.h"
#include "port_log_board.h"
#include "report_text.h"
#include "session/session.h"

namespace {

// Checks register tests by the port writes they cause as well as by their results. The fixture
// installs the logging board with colour I/O selected and a reset session; a test then picks a
// family code, faults or held values, runs a register test or a table walk, and looks at the
// values written per port and index. Loops over several cases share one board and one session, so
// what a case must not inherit, such as the write log or a counter, is cleared inside the loop.
class RegisterTraffic : public ::testing::Test {
protected:
    void SetUp() override {
        session = TestSession{};
        reset_session();
        board.hold(0x3C2, -1, 0x01);  // colour I/O
    }

    // Everything after the report's header line.
    static std::string body() {
        // The header opens with three stars and a space, so the first match for stars plus newline
        // is its end, and 4 skips those characters. The report must therefore have a header. The
        // blank line after it stays in the result.
        const std::string text = report_text(session.error_report);
        return text.substr(text.find("***\n") + 4);
    }

    PortLogBoard board;
    ScopedPlatform installed{board};
};

TEST_F(RegisterTraffic, CrtcProtectionViolationNamesTheFirstRegisterThatChanged) {
    struct Case {
        int writable;     // the one CR00-CR07 register that ignores the protection
        uint8_t held;
        const char* written_read_expected;
    };
    // The check writes the inverse of the held value, so a register that takes the write is sure
    // to read differently: 5Fh gives A0h and 81h gives 7Eh. For CR07, 1Fh inverts to E0h, and
    // keeping bit 4 makes it F0h.
    const Case cases[] = {
        {0, 0x5F, "Value written: A0H   Value read: A0H   Expected (original value): 5FH"},
        {5, 0x81, "Value written: 7EH   Value read: 7EH   Expected (original value): 81H"},
        // CR07 keeps bit 4 out of the inversion: it is not protected.
        {7, 0x1F, "Value written: F0H   Value read: F0H   Expected (original value): 1FH"},
    };
    for (const Case& c : cases) {
        session.total_failures = 0;
        for (int i = 0; i < 8; ++i) {
            board.hold(0x3D5, i, i == c.writable ? c.held : 0x55);
            // A protected register is imitated by a read of 55h whatever was written. The other
            // branch is needed as well: it replaces the constant fault an earlier case left on
            // this register.
            if (i != c.writable) board.set_fault(0x3D5, i, [](uint8_t) { return uint8_t(0x55); });
            else board.set_fault(0x3D5, i, [](uint8_t held) { return held; });
        }
        // Bit 7 of CR11 is the write protection of CR00-CR07. 0Eh has it clear, so the test must
        // set it, and the check below sees whether the old value came back.
        board.hold(0x3D5, 0x11, 0x0E);

        EXPECT_EQ(test_crtc(), 1);

        char index_line[96];
        std::snprintf(index_line, sizeof index_line,
                      "    Read register: 3D5H   Index register: 3D4H loaded with %02XH\n", c.writable);
        EXPECT_EQ(body(), std::string("\n    A protected register was modified\n\n") + index_line + "    " +
                              c.written_read_expected + "\n\n");
        EXPECT_EQ(board.held(0x3D5, c.writable), c.held) << "register put back";
        EXPECT_EQ(board.held(0x3D5, 0x11), 0x0E) << "CR11 put back";
        EXPECT_EQ(session.total_failures, 1u);
        EXPECT_EQ(session.register_compare_errors, 1);
        session.register_compare_errors = 0;
    }
}

TEST_F(RegisterTraffic, ExtendedCrtcOnMonochromeStillClearsThroughTheColourPorts) {
    // With bit 0 of the misc output register clear, the CRTC answers at 3B4h/3B5h. The register
    // tests write there, so the log of 3D5h shows the clean-up writes alone.
    board.hold(0x3C2, -1, 0x00);  // monochrome I/O
    session.family_code = 20;

    EXPECT_EQ(test_ext_crtc(), 0);

    for (int index = 0x19; index <= 0x1F; ++index)
        EXPECT_FALSE(board.values_written(0x3B5, index).empty()) << "CR" << std::hex << index << " tested";
    const std::vector<uint8_t> cr1c = board.values_written(0x3D5, 0x1C);
    const std::vector<uint8_t> cr1d = board.values_written(0x3D5, 0x1D);
    EXPECT_EQ(cr1c, std::vector<uint8_t>({0, 0}));  // after CR1C and after CR1D
    EXPECT_EQ(cr1d, std::vector<uint8_t>({0, 0}));
    EXPECT_EQ(session.total_failures, 0u);
}

TEST_F(RegisterTraffic, ExtendedCrtcRowsPerFamily) {
    struct Case {
        uint16_t family_code;
        int last_index;
    };
    // On the colour ports the clean-up zeroes CR1C and CR1D through the same 3D5h as the tests, up
    // to two writes each. Only more than 2 writes therefore proves that a row was tested.
    for (const Case& c : {Case{5, 0x1B}, Case{10, 0x1D}, Case{20, 0x1F}}) {
        board.writes.clear();
        session.family_code = c.family_code;
        test_ext_crtc();
        for (int index = 0x19; index <= 0x1F; ++index)
            EXPECT_EQ(board.values_written(0x3D5, index).size() > 2, index <= c.last_index)
                << "family " << c.family_code << " CR" << std::hex << index;
    }
}

TEST_F(RegisterTraffic, TableWalkSkipsOtherFamiliesAndStopsAtAnIndexFault) {
    // The last field is a set of family bits, matched against the first argument of the walk. With
    // 0001h the row for 22h is passed over and the other three apply.
    const ExtRegEntry rows[] = {{0x21, 0xFF, 0x0001}, {0x22, 0xFF, 0x0002}, {0x23, 0x0F, 0x0001},
                                {0x24, 0xFF, 0x0001}};
    board.set_fault(0x3CF, 0x21, [](uint8_t held) { return uint8_t(held & ~0x02); });
    board.set_index_fault(0x3CE, [](uint8_t held) { return held == 0x23 ? uint8_t(0x03) : held; });
    // 9Ch has bit 1 clear, so the fault on that bit does not spoil the value saved for the
    // restore.
    board.hold(0x3CF, 0x21, 0x9C);
    set_current_test_name("Extended Graphics Controller Registers");
    port_out(0x3CE, 0x06);
    // The log is cleared after the index port is set to 06h, so a 3CE=06 at its end can only come
    // from the walk itself.
    board.writes.clear();

    run_extended_register_table(0x0001, 0x3CE, rows, std::size(rows));

    EXPECT_EQ(board.values_written(0x3CF, 0x21).size(), 257u) << "every value, then the restore";
    EXPECT_EQ(board.held(0x3CF, 0x21), 0x9C);
    EXPECT_TRUE(board.values_written(0x3CF, 0x22).empty()) << "row of another family";
    EXPECT_TRUE(board.values_written(0x3CF, 0x23).empty()) << "index did not hold";
    EXPECT_TRUE(board.values_written(0x3CF, 0x24).empty()) << "walk ended";
    EXPECT_EQ(board.writes.back(), "3CE=06") << "index port put back";
    // Half of the 256 values fail at 21h, yet the register counts once; the lost index at 23h is
    // the second failure. The report text below holds the second one only.
    EXPECT_EQ(session.total_failures, 2u) << "one report per failing register";
    EXPECT_EQ(session.register_compare_errors, 2);
    EXPECT_EQ(body(),
              "\n    Test failed on:  Extended Graphics Controller Registers\n"
              "\n    Read Port: 3ceh"
              "\n    Write Value: 23h"
              "\n    Read Value: 3h");
}

TEST_F(RegisterTraffic, TableWalkReportsEveryBadBitOfADataFault) {
    const ExtRegEntry rows[] = {{0x30, 0xDF, 0x0001}};
    // Bit 0 always reads 1 and bit 6 always 0: 40h comes back as 01h. Both bits lie inside the
    // mask DFh, which leaves out bit 5 alone, so both must be listed.
    board.set_fault(0x3CF, 0x30, [](uint8_t held) { return uint8_t((held | 0x01) & ~0x40); });
    set_current_test_name("Extended Graphics Controller Registers");

    run_extended_register_table(0x0001, 0x3CE, rows, std::size(rows));

    EXPECT_EQ(body(),
              "\n    Test failed on:  Extended Graphics Controller Registers\n"
              "\n    Read Port: 3cfh"
              "\n    Index Port: 3ceh"
              "\n    Index: 30h"
              "\n    Bit 0 stucks at 1"
              "\n    Bit 6 stucks at 0");
    EXPECT_EQ(session.total_failures, 1u);
    EXPECT_EQ(session.report_shown, 1) << "shown at once";
}

}  // namespace

namespace {

TEST_F(RegisterTraffic, ExtendedSequencerRowsPerFamily) {
    struct Case {
        uint16_t family_code;
        std::vector<int> tested;  // sequencer indexes, in row order
    };
    const std::vector<int> rows_0_17 = {0x02, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
                                        0x0F, 0x10, 0x11, 0x12, 0x13, 0x1B, 0x1C, 0x1D, 0x1E};
    // Takes the row list by value, so each call extends its own copy and the base list stays as it
    // is. Dropping 1Ch relies on the list containing it.
    auto with = [&](std::vector<int> rows, std::initializer_list<int> more, bool drop_sr1c) {
        rows.insert(rows.end(), more);
        if (drop_sr1c) rows.erase(std::find(rows.begin(), rows.end(), 0x1C));
        return rows;
    };
    // The base list has 18 rows. Family 3 gains 18h and loses 1Ch, so it stays at 18; family 4 has
    // 19, family 5 has 22 and family 10 has 23.
    const Case cases[] = {
        {2, rows_0_17},
        {3, with(rows_0_17, {0x18}, true)},
        {4, with(rows_0_17, {0x18, 0x1F}, true)},
        {5, with(rows_0_17, {0x18, 0x1F, 0x14, 0x15, 0x16}, true)},
        {10, with(rows_0_17, {0x18, 0x1F, 0x14, 0x15, 0x16, 0x17}, true)},
    };
    for (const Case& c : cases) {
        board.writes.clear();
        session.family_code = c.family_code;
        EXPECT_EQ(test_ext_sequencer(), 0);
        // The loop also covers indexes that are in no row, so a register tested for the wrong
        // family fails just as a missing one does.
        for (int index = 0x02; index <= 0x1F; ++index) {
            const bool want = std::find(c.tested.begin(), c.tested.end(), index) != c.tested.end();
            // A tested register takes all 256 values; the others at most
            // the unlock key or a restore.
            EXPECT_EQ(board.values_written(0x3C5, index).size() >= 256, want)
                << "family " << c.family_code << " SR" << std::hex << index;
        }
    }
}

TEST_F(RegisterTraffic, FeatureControlIsWrittenAtTheStatusPortOfTheSetup) {
    struct Case {
        uint8_t misc;
        uint16_t write_port, other_port;
    };
    for (const Case& c : {Case{0x01, 0x3DA, 0x3BA}, Case{0x00, 0x3BA, 0x3DA}}) {
        board.writes.clear();
        board.hold(0x3C2, -1, c.misc);
        // Feature control is written at 3BAh or 3DAh but read at 3CAh, and the board keeps these
        // as separate ports, so this fault links the read to the write port. It captures the case
        // by value because the board keeps the function after this pass of the loop.
        board.set_fault(0x3CA, -1, [this, c](uint8_t) { return board.held(c.write_port); });
        EXPECT_EQ(test_feature_control(), 0);
        // All 256 values and then the restore.
        EXPECT_EQ(board.values_written(c.write_port).size(), 257u);
        EXPECT_TRUE(board.values_written(c.other_port).empty());
    }
}

}  // namespace
