// Whole runs through the kalvix binary on a faulty board and at the waits:
// where the report goes, the error limit, the /w pause and the /t time-out.
#include <gtest/gtest.h>

#include <string>

#include "run_kalvix.h"

namespace {

// Written as one argument with an equals sign, so that it can stand in a command line as a single
// item.
constexpr char CLOCK[] = "--clock=2026-12-21T08:38:04";
// The value has an equals sign of its own, so the option's name ends at the first one: the fault
// is CR09.7=0.
constexpr char FAULT[] = "--fault=CR09.7=0";
constexpr char ABORT[] = "ABORTING FURTHER TESTING, REACHED MAX. ALLOWED ERRORS\n";
// The leading blanks and the newline make this match the report's full line, not a mention of the
// same test elsewhere.
constexpr char CRTC_REPORT[] = "    Test failed on:  CRTC Registers\n";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One failing test is enough to reach the default limit. Console and report file must both show
// the failure first and the abort line after it.
TEST(Scenario, FailingBoardReportsOnceAndAbortsAtTheLimit) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, FAULT, "/x", "/f"});
    EXPECT_EQ(run.status, 0) << "a failing board is still a normal end";
    // /f has no name after it, so the report file is ~video.rpt, and the same checks run over both
    // texts.
    for (const std::string& text : {run.out, folder.file_text("~video.rpt")}) {
        EXPECT_TRUE(contains(text, CRTC_REPORT)) << text;
        EXPECT_TRUE(contains(text, ABORT));
        EXPECT_LT(text.find(CRTC_REPORT), text.find(ABORT));
    }
}

// /c1 without a --com1 option puts the port's output in a file named COM1 in the folder. With /q
// the console must then hold neither the report nor the abort line.
TEST(Scenario, QuietWithASerialPortSendsTheReportThereNotToTheConsole) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, FAULT, "/x", "/q", "/c1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(contains(run.out, CRTC_REPORT)) << run.out;
    EXPECT_FALSE(contains(run.out, ABORT));
    const std::string serial = folder.file_text("COM1");
    EXPECT_TRUE(contains(serial, CRTC_REPORT)) << serial;
    EXPECT_TRUE(contains(serial, ABORT));
}

// The same switches without a port. The report has nowhere else to go, so /q takes away the
// messages and leaves the report.
TEST(Scenario, QuietAloneStillShowsTheReportOnTheConsole) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, FAULT, "/x", "/q"});
    EXPECT_TRUE(contains(run.out, CRTC_REPORT));
    EXPECT_TRUE(contains(run.out, ABORT));
    EXPECT_FALSE(contains(run.out, "MANUFACTURING TEST  VERSION")) << "the banner is a message";
}

// /w pauses after the failure, and the one scripted key answers that pause. Status 3 tells this
// end from the failing board's normal 0.
TEST(Scenario, EscAtTheErrorPauseIsAnOperatorAbort) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, FAULT, "--keys", "Esc", "/x", "/w", "/f"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.out, std::string(CRTC_REPORT)));
    // The texts are joined in one search, so nothing may be printed between the prompt and the
    // termination line.
    EXPECT_TRUE(contains(run.out, "\nPress any key to continue ...\nAbnormal program termination\n")) << run.out;
    EXPECT_FALSE(contains(run.out, ABORT)) << "the run ended at the pause";
    EXPECT_TRUE(contains(folder.file_text("~video.rpt"), CRTC_REPORT)) << "the report file was closed intact";
}

TEST(Scenario, AnyOtherKeyAtThePauseGoesOn) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, FAULT, "--keys", "Space", "/x", "/w"});
    EXPECT_EQ(run.status, 0);
    // Here the abort line has to follow the prompt directly, which shows that the run went on from
    // the pause to its usual end at the limit.
    EXPECT_TRUE(contains(run.out, std::string("\nPress any key to continue ...\n") + ABORT)) << run.out;
}

TEST(Scenario, WaitsEndByThemselvesUnderT) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "/n", "/t"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

// The same switches as the test before, less /t. Status 3 is the same as for Esc, so it is the
// message, naming the wait, that tells the two ends apart.
TEST(Scenario, WithoutTAWaitWithNoInputEndsTheRunNamingIt) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "/n"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, "wait_continue")) << run.err;
}

}  // namespace
