// The production line's unattended run through the kalvix binary: the
// self-checking passes, their pass lines and summary, the error limit, the
// copies on the report file and ports, and script files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/text_search.h"
#include "run_kalvix.h"

namespace {

// Pins the start of the virtual clock, on which the time stamps in the reports depend.
constexpr char CLOCK[] = "--clock=2026-12-21T08:00:00";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The pass lines a run printed, in order.
std::vector<std::string> pass_lines(const std::string& out) {
    // The prefix is cut off, so the result is the test names alone. The second blank after the
    // colon belongs to it, without which each name would begin with a blank.
    const std::string prefix = "Test passed, no errors detected for:  ";
    std::vector<std::string> names;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
        const size_t start = at + prefix.size();
        // Takes the text up to the end of the line. If the last line has no newline, find() gives
        // npos and the length becomes larger than what is left, which substr() cuts to the end of
        // the text.
        names.push_back(out.substr(start, out.find('\n', start) - start));
    }
    return names;
}

// The order is part of the expectation, because the lists are compared whole. A test added to the
// standard pass, taken out or moved needs the same change here.
const std::vector<std::string> STANDARD_PASS = {
    "Memory Test1, Write Mode 2, Read Mode 1",
    "Input Status Register 1",
    "Sequencer Registers",
    "CRTC Registers",
    "Graphics Controller Registers",
    "Attribute Controller Registers",
    "Misc. Output Register",
    "Feature Control Register",
    "DAC State Register",
    "PEL Mask Register",
    "25MHz DAC Color Palette",
    "Extended Sequencer Registers",
    "Extended Graphics Controller Registers",
    "Extended CRTC Registers",
};

// What a fault-free board is expected to run. hidden_pel counts only when extended is true, as the
// shorter list is used otherwise.
struct CleanBoard {
    const char* board;
    bool hidden_pel;  // family code above 3, or the KT-201-B
    bool extended;    // family code 2 and above
};
// GoogleTest finds this through the parameter's type and prints the board's name in place of the
// structure's bytes.
void PrintTo(const CleanBoard& c, std::ostream* os) { *os << c.board; }

class CleanRun : public testing::TestWithParam<CleanBoard> {};

// Runs each board twice, without and with /v, as the closing text differs: the quiet run ends with
// TESTING COMPLETE, the verbose one with a summary and ALL DONE.
TEST_P(CleanRun, PassesEveryTestAndSaysSo) {
    const CleanBoard& c = GetParam();
    KalvixFolder folder;
    const KalvixRun quiet = folder.run({CLOCK, "--board", c.board, "/x", "/t"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_TRUE(contains(quiet.out, "\nTESTING COMPLETE, ALL TESTS PASSED (NO ERRORS FOUND)\n")) << quiet.out;
    EXPECT_FALSE(contains(quiet.out, "Test passed")) << "pass lines need /v";

    const KalvixRun verbose = folder.run({CLOCK, "--board", c.board, "/x", "/t", "/v"});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    std::vector<std::string> expected;
    if (c.extended) {
        expected = STANDARD_PASS;
        if (c.hidden_pel) expected.push_back("Extended (hidden) PEL Mask Register");
    } else {
        // The memory test names itself by the board's memory size.
        expected = {"256K Memory, Write/Read Test", "Attribute Controller Registers", "PEL Mask Register",
                    "25MHz DAC Color Palette"};
    }
    EXPECT_EQ(pass_lines(verbose.out), expected);
    EXPECT_TRUE(contains(verbose.out, "\nNO ERRORS DETECTED, ALL TESTS PASSED\nALL DONE.\n")) << verbose.out;
    // A single pass prints no pass count. The several-pass test below expects that line for three.
    EXPECT_FALSE(contains(verbose.out, "COMPLETED 1 PASSES"));
}

INSTANTIATE_TEST_SUITE_P(OneBoardPerFamily, CleanRun,
                         testing::Values(CleanBoard{"KT-101", false, false}, CleanBoard{"KT-201", false, true},
                                         CleanBoard{"KT-201-B", true, true}, CleanBoard{"KT-202", false, true},
                                         CleanBoard{"KT-204", true, true}, CleanBoard{"KT-205", true, true},
                                         CleanBoard{"KT-207", true, true}, CleanBoard{"KT-305", true, true},
                                         CleanBoard{"KT-60X", true, true}, CleanBoard{"KT-50X", true, true}),
                         [](const testing::TestParamInfo<CleanBoard>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // KT-201-B becomes KT_201_B. The names must also stay different from
                             // each other after this change.
                             std::string name = info.param.board;
                             for (char& ch : name) {
                                 if (ch == '-' || ch == '/') ch = '_';
                             }
                             return name;
                         });

// At the default limit one failing test ends the testing, so the pass lines stop at the test
// before it, while the summary is still printed.
TEST(FaultyRun, FirstFailureReachesTheDefaultLimitAndSkipsTheRest) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "CR09.7=0", "/x", "/t", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "    Test failed on:  CRTC Registers\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "    Bit 7 stuck low(0)\n"));
    EXPECT_EQ(count_of(run.out, "ABORTING FURTHER TESTING, REACHED MAX. ALLOWED ERRORS\n"), 1u);
    // Nothing after the CRTC test ran.
    EXPECT_EQ(pass_lines(run.out), (std::vector<std::string>{"Memory Test1, Write Mode 2, Read Mode 1",
                                                             "Input Status Register 1", "Sequencer Registers"}));
    EXPECT_TRUE(contains(run.out, "1 REGISTER(S) FAILED READ/COMPARE TESTS\n"));
    // The stuck bit spoils the 128 byte values that have bit 7 set. All of them belong to one
    // register, hence one failed register and 128 errors.
    EXPECT_TRUE(contains(run.out, "TOTAL REGISTER WRITE/READ/COMPARE ERRORS: 128\n"));
    EXPECT_TRUE(contains(run.out, "0 MEMORY LOCATIONS FAILED WRITE/READ/COMPARE TESTS\n"));
    EXPECT_TRUE(contains(run.out, "TOTAL FAILURES DURING TESTING: 128\n"));
    EXPECT_TRUE(contains(run.out, "ALL DONE.\n"));
}

TEST(FaultyRun, AbortedRunWithoutVerboseEndsWithoutAFinalLine) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "CR09.7=0", "/x", "/t"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "ABORTING FURTHER TESTING"));
    EXPECT_FALSE(contains(run.out, "TESTING COMPLETE"));
}

// Two faults in different register groups stay below /e5, so both are reported and the closing
// line tells of errors instead of an abort.
TEST(FaultyRun, BelowTheLimitEveryTestRunsAndTheSummaryTellsErrors) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "CR09.7=0", "--fault", "AR13.1=1", "/x", "/t", "/e5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(count_of(run.out, "*** REGISTER WRITE/READ/COMPARE ERROR"), 2u) << run.out;
    EXPECT_FALSE(contains(run.out, "ABORTING"));
    EXPECT_TRUE(contains(run.out, "\nTESTING COMPLETE, *** ERRORS WERE DETECTED ***\n"));
}

// The default limit is reached by the retrace check, which comes before the memory test, so not
// even the first pass line appears.
TEST(FaultyRun, RetraceFailureAtTheLimitIsReportedBeforeTheMemoryTest) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "STATUS=01", "/x", "/t", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "*** ERROR DETECTING VERT/HORIZ RETRACE")) << run.out;
    EXPECT_TRUE(pass_lines(run.out).empty()) << "the memory test is skipped";
    EXPECT_TRUE(contains(run.out, "ABORTING FURTHER TESTING"));
}

// The same fault with room under the limit. The report is held back until the memory test has
// printed its line, which is the order checked here.
TEST(FaultyRun, RetraceFailureBelowTheLimitFollowsTheMemoryTestsLine) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "STATUS=01", "/x", "/t", "/v", "/e9"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t memory_line = run.out.find("Test passed, no errors detected for:  Memory Test1");
    const size_t retrace_report = run.out.find("*** ERROR DETECTING VERT/HORIZ RETRACE");
    ASSERT_NE(memory_line, std::string::npos) << run.out;
    ASSERT_NE(retrace_report, std::string::npos);
    EXPECT_LT(memory_line, retrace_report);
    // The report must not appear both when the failure is found and again when it is handed over.
    EXPECT_EQ(count_of(run.out, "*** ERROR DETECTING VERT/HORIZ RETRACE"), 1u);
}

TEST(Passes, SeveralPassesPrintTheirLines) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "/x", "/t", "/r3", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (int pass = 1; pass <= 3; ++pass) {
        const std::string n = std::to_string(pass);
        EXPECT_EQ(count_of(run.out, "STARTING PASS " + n + "\n"), 1u) << run.out;
        // The newline in front requires the line to start on its own, and counting it catches a
        // pass that is announced twice.
        EXPECT_EQ(count_of(run.out, "\nPASS " + n + " COMPLETED SUCCESSFULLY, NO ERRORS OCCURRED IN THIS PASS\n"), 1u);
    }
    // The default board also has the hidden PEL mask test, hence the one added: 3 passes of 14 + 1
    // tests give 45 lines.
    EXPECT_EQ(pass_lines(run.out).size(), 3 * (STANDARD_PASS.size() + 1));
    EXPECT_TRUE(contains(run.out, "COMPLETED 3 PASSES\n"));
}

// Each pass fails once. With /e2 the first pass leaves the count at 1 and the second brings it to
// 2, so the third never starts. A count begun anew in each pass would let it run.
TEST(Passes, FailingPassSaysSoAndLaterPassesStopAtTheLimit) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "AR13.1=1", "/x", "/t", "/r3", "/e2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "\nPASS 1 COMPLETE, *** ERRORS OCCURRED IN THIS PASS ***\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "\nPASS 2 COMPLETE, *** ERRORS OCCURRED IN THIS PASS ***\n"));
    EXPECT_FALSE(contains(run.out, "STARTING PASS 3")) << "the limit stops the passes";
}

// The board has a fault, but no pass runs and nothing finds it. The summary speaks of the errors
// counted, and with none counted it prints the line of a good run.
TEST(Passes, NoPassAtAllWithR0) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "CR09.7=0", "/x", "/t", "/r0", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(contains(run.out, "STARTING PASS"));
    EXPECT_FALSE(contains(run.out, "PASS 1"));
    EXPECT_FALSE(contains(run.out, "Test passed"));
    EXPECT_FALSE(contains(run.out, "***"));
    EXPECT_TRUE(contains(run.out, "NO ERRORS DETECTED, ALL TESTS PASSED"));
}

// /n turns the self-checks off even though /x is given, and without them there is no result to sum
// up.
TEST(Passes, PatternsOnlyPrintsNoSummary) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "/n", "/x", "/t"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(contains(run.out, "TESTING COMPLETE"));
}

// Each report reaches the report file, the parallel port, the serial port
// and the console once, in the order the failures happened.
TEST(ReportCopies, EveryOutputGetsEachReportOnceInOrder) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--fault", "CR09.7=0", "--fault", "AR13.1=1", "/x", "/t", "/e2",
                                      "/c2", "/p1", "/f", "run.rpt"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The ports were given no path, so their output is in files named after them in the folder.
    for (const char* file : {"run.rpt", "LPT1", "COM2"}) {
        const std::string text = folder.file_text(file);
        EXPECT_EQ(count_of(text, "    Test failed on:  CRTC Registers\n"), 1u) << file << ":\n" << text;
        EXPECT_EQ(count_of(text, "    Test failed on:  Attribute Controller Registers\n"), 1u) << file;
        EXPECT_LT(text.find("CRTC Registers"), text.find("Attribute Controller Registers")) << file;
        // Two failures reach the limit of /e2 exactly, so the abort line is expected once, after
        // the second report.
        EXPECT_EQ(count_of(text, "ABORTING FURTHER TESTING, REACHED MAX. ALLOWED ERRORS\n"), 1u) << file;
    }
    EXPECT_EQ(count_of(run.out, "    Test failed on:  CRTC Registers\n"), 1u);
}

// GoogleTest makes a new fixture object for each test, so each one starts in an empty folder of
// its own.
class ScriptRun : public testing::Test {
protected:
    KalvixFolder folder;
};

// Case does not matter and neither does a carriage return before the newline, but a blank before
// or after the name keeps it from matching. The last name has no newline and must run all the
// same.
TEST_F(ScriptRun, NamesMatchInAnyCaseButBlanksMatchNothing) {
    folder.write_file("tests.txt",
                      "crtc reg test\n"
                      " Sequencer Reg Test\n"
                      "Sequencer Reg Test \n"
                      "MISC. OUTPUT REG TEST\r\n"
                      "no such test\n"
                      "\n"
                      "PEL Mask Reg Test");
    const KalvixRun run = folder.run({CLOCK, "/utests.txt", "/t", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pass_lines(run.out), (std::vector<std::string>{"CRTC Registers", "Misc. Output Register",
                                                             "PEL Mask Register"}));
    EXPECT_FALSE(contains(run.out, "TESTING COMPLETE")) << "a script run has no summary";
}

TEST_F(ScriptRun, OverlongAndBinaryLinesNeverRunTheTextAfterThem) {
    // The first line puts 99 blanks before a valid name, and the second a zero byte after one. The
    // length 20 is 17 letters and blanks, the zero, the x and the newline; a plain C string would
    // lose the last three. Neither name may run, but the line after them must.
    folder.write_file("tests.txt", std::string(99, ' ') + "CRTC Reg Test\n" +
                                       std::string("PEL Mask Reg Test\0x\n", 20) + "Misc. Output Reg Test\n");
    const KalvixRun run = folder.run({CLOCK, "/utests.txt", "/t", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pass_lines(run.out), (std::vector<std::string>{"Misc. Output Register"}));
}

TEST_F(ScriptRun, DelayLinesWaitOnTheVirtualClock) {
    // The same failing test before and after three delay lines: the second
    // report's time stamp is at least three seconds later.
    folder.write_file("tests.txt", "CRTC Reg Test\ndelay\nDELAY\ndelay\nCRTC Reg Test\n");
    // /e5 lets the second CRTC test run after the first has failed; at the default limit it would
    // be skipped and there would be no second stamp.
    const KalvixRun run = folder.run({CLOCK, "--fault", "CR09.7=0", "/utests.txt", "/t", "/e5"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> seconds;
    const std::string header = "*** REGISTER WRITE/READ/COMPARE ERROR   ";
    for (size_t at = run.out.find(header); at != std::string::npos; at = run.out.find(header, at + 1)) {
        const std::string stamp = run.out.substr(at + header.size(), 24);  // "Mon Dec 21 08:00:13 2026"
        // Minutes start at position 14 of the stamp and seconds at 17, so 08:00:13 gives 0 * 60 +
        // 13 = 13. The hour is left out, which is sound as long as the run stays within the hour
        // that starts at 08:00.
        seconds.push_back(std::stoi(stamp.substr(14, 2)) * 60 + std::stoi(stamp.substr(17, 2)));
    }
    ASSERT_EQ(seconds.size(), 2u) << run.out;
    // Three delay lines account for at least three seconds. The upper bound leaves room for the
    // tests themselves and still catches delays that last much too long.
    EXPECT_GE(seconds[1] - seconds[0], 3);
    EXPECT_LE(seconds[1] - seconds[0], 8);
}

// Each pass has to start again at the first line. A script left at its end after the first pass
// would give one pass line instead of two.
TEST_F(ScriptRun, EveryPassRereadsTheScript) {
    folder.write_file("tests.txt", "CRTC Reg Test\n");
    const KalvixRun run = folder.run({CLOCK, "/utests.txt", "/t", "/v", "/r2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pass_lines(run.out), (std::vector<std::string>{"CRTC Registers", "CRTC Registers"}));
    EXPECT_TRUE(contains(run.out, "STARTING PASS 2\n"));
}

// The CRTC failure reaches the default limit, and the two tests after it in the script both leave
// no pass line, each for its own reason.
TEST_F(ScriptRun, SelfChecksStopAtTheLimitButTheScriptGoesOn) {
    folder.write_file("tests.txt", "CRTC Reg Test\nSequencer Reg Test\nInput Status Reg 1 Test\n");
    const KalvixRun run = folder.run({CLOCK, "--fault", "CR09.7=0", "/utests.txt", "/t", "/v"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "ABORTING FURTHER TESTING"));
    EXPECT_TRUE(pass_lines(run.out).empty()) << "the sequencer test is skipped; a passing retrace test prints nothing";
}

// A script must be a regular file: a directory used to run nothing without
// a word, /dev/zero to spin for ever, a FIFO to block. Each is a script
// that cannot be opened.
TEST_F(ScriptRun, OnlyARegularFileIsAScript) {
    // Makes a directory and a FIFO to name as scripts. Nothing ever writes to the FIFO, so a plain
    // blocking open of it would hang the test.
    std::filesystem::create_directory(folder.path() / "dir");
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    for (const char* path : {".", "dir", "/dev/zero", "fifo"}) {
        const KalvixRun run = folder.run({CLOCK, std::string("/u") + path, "/t", "/v"});
        EXPECT_EQ(run.status, 0) << path;
        // The whole output must be this message, so neither a banner nor a test may come before
        // the refusal, and the exit status is still 0.
        EXPECT_EQ(run.out, "Could not open user-defined script file, aborting...\n\n") << path;
    }
}

}  // namespace
