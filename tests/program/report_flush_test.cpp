// Where a report goes, in what order, and what the error limit and the
// /w pause do with it.
#include <gtest/gtest.h>

#include <string>

#include "fake_pc.h"
#include "output/error_report.h"
#include "output/message_router.h"
#include "output/program_end.h"
#include "output/waits.h"

namespace {

// Each fixture test attaches the outputs it wants, puts a report into session.error_report, calls
// report_flush and compares what the fake PC recorded on the console, in the files and as waits.
// The open step resets the shared session, so limits, counters and flags have to be set after it
// and before the flush. report_flush weighs the failure counters in that session against the limit
// and raises session.aborted itself. The two tests at the end work without the fixture, on the
// retrace copy and on the message routines that share the same outputs.
constexpr char ABORT[] = "ABORTING FURTHER TESTING, REACHED MAX. ALLOWED ERRORS\n";
// This is the text of the four lines fill_report writes, joined; change both together.
constexpr char REPORT[] = "\n*** ERROR ***\n\n    Test failed on:  CRTC Reg Test\n\nline\n\n";

struct Outputs {
    bool file = false, lpt = false, com = false;
};

class ReportFlush : public ::testing::Test {
protected:
    FakePc pc;

    // The port numbers 1 and 2 go with the names LPT1 and COM2, by which the tests read the text
    // back. Options and streams are set by hand here because no command line is parsed.
    void open(Outputs o) {
        reset_session();
        if (o.file) {
            session.file_output = 1;
            session.report_stream = pc.open_file("report.rpt", "w");
        }
        if (o.lpt) {
            session.lpt_port = 1;
            session.lpt_stream = pc.open_file("LPT1", "w");
        }
        if (o.com) {
            session.com_port = 2;
            session.com_stream = pc.open_file("COM2", "w");
        }
    }
    // The empty slot 4 ends the report. Slot 3 holds a lone newline, which is not empty, so it is
    // still written.
    void fill_report() {
        report_line(session.error_report, 0, "\n*** ERROR ***\n\n");
        report_line(session.error_report, 1, "    Test failed on:  %s\n\n", "CRTC Reg Test");
        report_line(session.error_report, 2, "line\n");
        report_line(session.error_report, 3, "\n");
        session.error_report[4][0] = 0;
    }
    // The report and its abort line written by one failing test.
    void fail_once() {
        fill_report();
        // The counter goes up before the flush, because the flush compares it with the limit and
        // this failure has to be included.
        session.failed_registers++;
        report_flush(1);
        close_all_files();
    }
};

TEST_F(ReportFlush, EveryOutputGetsEachLineOnceConsoleLast) {
    open({true, true, true});
    session.max_errors = 5;
    fail_once();
    EXPECT_EQ(pc.file_text("report.rpt"), REPORT);
    EXPECT_EQ(pc.file_text("LPT1"), REPORT);
    EXPECT_EQ(pc.file_text("COM2"), REPORT);
    EXPECT_EQ(pc.console, REPORT);
    EXPECT_EQ(session.aborted, 0);
}

TEST_F(ReportFlush, ReachingTheLimitAbortsAndSaysSoEverywhere) {
    open({true, false, false});
    // No limit is set here, and the one the reset leaves is already reached by a single failure.
    fail_once();
    EXPECT_EQ(session.aborted, 1);
    EXPECT_EQ(pc.file_text("report.rpt"), std::string(REPORT) + ABORT);
    EXPECT_EQ(pc.console, std::string(REPORT) + ABORT);
}

TEST_F(ReportFlush, LimitCountsRegistersAndMemoryLocationsTogether) {
    struct Row { uint32_t registers, memory, limit; uint8_t aborted; };
    // The limit applies to the sum and is hit on reaching it, not on passing it: 2+0 of 3 goes on,
    // 3+0 and 1+2 of 3 abort. A limit of 0 aborts even with no failure counted, and 5+5 stays far
    // below 0xFFFFFFFF.
    for (const Row row : {Row{2, 0, 3, 0}, Row{3, 0, 3, 1}, Row{1, 2, 3, 1}, Row{0, 0, 0, 1}, Row{5, 5, 0xFFFFFFFF, 0}}) {
        // Resetting for each row clears the aborted flag the row before may have left, without
        // which the last row could not expect 0.
        open({});
        session.failed_registers = static_cast<uint16_t>(row.registers);
        session.failed_memory_locations = row.memory;
        session.max_errors = row.limit;
        fill_report();
        report_flush(1);
        EXPECT_EQ(session.aborted, row.aborted) << row.registers << "+" << row.memory << " of " << row.limit;
    }
}

TEST_F(ReportFlush, QuietAloneStillShowsReportsAndAbortOnTheConsole) {
    open({});
    session.quiet = 1;
    // An ordinary message is dropped under quiet, so the console must begin with the report
    // itself.
    message_out("progress");
    fail_once();
    EXPECT_EQ(pc.console, std::string(REPORT) + ABORT);
}

// With /q and a port the console stays silent, but the ports and the
// report file get the report and the abort line.
TEST_F(ReportFlush, QuietWithPortWritesToTheDevicesOnly) {
    struct Row { Outputs outputs; const char* device; };
    for (const Row row : {Row{{true, true, false}, "LPT1"}, Row{{false, false, true}, "COM2"}}) {
        // The fake PC lives through both rows, so the console is emptied to keep one row's output
        // out of the next comparison.
        pc.console.clear();
        open(row.outputs);
        session.quiet = 1;
        session.pause_after_error = 1;  // no pause: nobody watches the console
        fail_once();
        EXPECT_EQ(pc.console, "");
        EXPECT_EQ(pc.file_text(row.device), std::string(REPORT) + ABORT);
        if (row.outputs.file) {
            EXPECT_EQ(pc.file_text("report.rpt"), std::string(REPORT) + ABORT);
        }
        EXPECT_EQ(session.aborted, 1);
        EXPECT_TRUE(pc.waits.empty());
    }
}

TEST_F(ReportFlush, PauseAfterErrorWaitsForAKeyBeforeTheAbortLine) {
    open({});
    session.pause_after_error = 1;
    // One failure against a limit of 9 does not abort, so the prompt is the last thing on the
    // console.
    session.max_errors = 9;
    // The key is queued beforehand because the wait happens inside report_flush.
    pc.press('x');
    fail_once();
    EXPECT_EQ(pc.console, std::string(REPORT) + "\nPress any key to continue ...\n");
    EXPECT_EQ(pc.waits, std::vector<std::string>{"report_pause"});
}

TEST_F(ReportFlush, AnExtendedKeyAtThePauseIsTakenWhole) {
    open({});
    session.pause_after_error = 1;
    session.max_errors = 9;
    // An extended key arrives as two bytes, 0 and then the scan code. The pause has to read both.
    pc.press(0);
    pc.press(0x48);  // Up
    fail_once();
    EXPECT_FALSE(key_pending()) << "the scan code would answer the next wait";
}

TEST_F(ReportFlush, EscAtThePauseEndsTheRunInEveryMode) {
    for (uint8_t menu : {0, 1}) {
        open({true, false, false});
        session.menu_mode = menu;
        session.pause_after_error = 1;
        session.startup_mode = 7;
        pc.press(KEY_ESC);
        fill_report();
        session.failed_registers = 1;
        try {
            report_flush(1);
            // Reached only if report_flush returns; on Esc it leaves by throwing ProgramExit.
            FAIL() << "Esc at the pause did not end the run";
        } catch (const ProgramExit& end) {
            EXPECT_EQ(end.status, 3);
        }
        // Nothing in this test closes the files, so a null stream shows that the exit path did it.
        EXPECT_EQ(session.report_stream, nullptr);
        EXPECT_EQ(pc.memory[0x449], 7) << "start-up mode restored";
        EXPECT_NE(pc.console.find("Abnormal program termination\n"), std::string::npos);
    }
}

// Of the four flushes two print: the first lacks verbose, the second prints, the third only clears
// report_shown, and the fourth, with argument 2, prints again.
TEST_F(ReportFlush, PassLineOnlyWithVerboseAndNotAfterAShownReport) {
    open({true, false, false});
    set_current_test_name("Sequencer Reg Test");
    report_flush(0);  // not verbose: nothing
    session.verbose = 1;
    report_flush(0);
    session.report_shown = 1;
    report_flush(0);  // the test showed its report: no pass line, flag cleared
    EXPECT_EQ(session.report_shown, 0);
    report_flush(2);
    close_all_files();
    const std::string line = "Test passed, no errors detected for:  Sequencer Reg Test\n";
    EXPECT_EQ(pc.console, line + line);
    EXPECT_EQ(pc.file_text("report.rpt"), line + line);
}

TEST_F(ReportFlush, AReportOfSixteenFullLinesStopsAtTheBuffer) {
    open({});
    session.max_errors = 9;
    // All sixteen slots are filled, 'a' for 0 to 'p' for 15, so no empty line marks the end and
    // the flush has to stop by count.
    for (int i = 0; i < 16; ++i) report_line(session.error_report, i, "%c", 'a' + i);
    report_flush(1);
    EXPECT_EQ(pc.console, "abcdefghijklmnop");
}

TEST(RetraceCopy, CopiesUpToTheFirstEmptyLineAndEndsTheCopy) {
    FakePc pc;
    report_line(session.error_report, 0, "old0");
    report_line(session.error_report, 1, "old1");
    report_line(session.error_report, 2, "old2");
    report_line(session.retrace_report, 0, "r0");
    session.retrace_report[1][0] = 0;
    report_line(session.retrace_report, 2, "ignored");
    copy_retrace_report();
    EXPECT_STREQ(session.error_report[0], "r0");
    // The empty line is copied too. Without it "old1" would follow "r0" as part of the new report.
    EXPECT_EQ(session.error_report[1][0], 0);
}

TEST(MessageRouting, ConsoleThenFileThenPortsAndVerboseNeedsV) {
    FakePc pc;
    reset_session();
    session.file_output = 1;
    session.report_stream = pc.open_file("r.rpt", "w");
    session.com_port = 1;
    session.com_stream = pc.open_file("COM1", "w");
    message_out("one");
    verbose_out("hidden");
    session.verbose = 1;
    session.quiet = 1;
    // Quiet now holds this line back from the console, while the file and the port still get it.
    // The newline is added by the routine, not by the format.
    verbose_printf("two %d", 2);
    close_all_files();
    EXPECT_EQ(pc.console, "one\n");
    EXPECT_EQ(pc.file_text("r.rpt"), "one\ntwo 2\n");
    EXPECT_EQ(pc.file_text("COM1"), "one\ntwo 2\n");
}

}  // namespace
