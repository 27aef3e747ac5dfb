// Whole self-checking runs in-process on a simulated board: the video mode
// each test's report and pass line appear in, the error limit, and what the
// summary counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/param_name.h"
#include "common/simulated_pc.h"
#include "common/text_search.h"
#include "driver/program_main.h"
#include "session/session.h"

namespace {

constexpr char ABORT_MESSAGE[] = "ABORTING FURTHER TESTING, REACHED MAX. ALLOWED ERRORS\n";
constexpr char PASS_LINE[] = "Test passed, no errors detected for:  ";

// One console write and the video mode (BIOS data byte 0040:0049h) it was
// made in.
struct ConsoleWrite {
    std::string text;
    uint8_t mode;
};

struct ProgramRun {
    int status = -1;
    std::string console;
    std::vector<ConsoleWrite> writes;

    // The modes of the writes that contain `part`.
    std::vector<int> modes_of(const std::string& part) const {
        std::vector<int> modes;
        for (const ConsoleWrite& w : writes)
            if (w.text.find(part) != std::string::npos) modes.push_back(w.mode);
        return modes;
    }
    // The console after the first abort message.
    std::string after_abort() const {
        const size_t at = console.find(ABORT_MESSAGE);
        return at == std::string::npos ? "" : console.substr(at + sizeof ABORT_MESSAGE - 1);
    }
};

struct RunSetup {
    SimulatedPcOptions pc;
    std::vector<std::string> words;  // the program's command line
    std::string script;              // written to "tests.txt" when not empty
};

ProgramRun run_program(const RunSetup& setup) {
    SimulatedPc pc(setup.pc);
    ProgramRun run;
    // Console output is line-buffered by the program's formatting: each
    // write is one message, one report line or one short text.
    pc.platform().set_console_sink([&](const char* bytes, size_t n, bool) {
        run.writes.push_back({std::string(bytes, n), pc.machine().memory().read(0x449)});
        run.console.append(bytes, n);
    });
    if (!setup.script.empty()) {
        std::FILE* f = std::fopen((pc.folder() + "/tests.txt").c_str(), "w");
        std::fputs(setup.script.c_str(), f);
        std::fclose(f);
    }
    std::vector<const char*> argv{"kalvix"};
    for (const std::string& w : setup.words) argv.push_back(w.c_str());
    run.status = program_main(static_cast<int>(argv.size()), argv.data());
    return run;
}

// After a memory test the caller sets text mode 3: its pass line and the
// register tests and the DAC palette test after it show on a text screen.
struct TextModeCase {
    const char* name;
    RunSetup setup;
    std::vector<std::string> lines;  // each shown only in mode 3
};

void PrintTo(const TextModeCase& c, std::ostream* os) { *os << c.name; }

class TextModeAfterMemoryTests : public ::testing::TestWithParam<TextModeCase> {};

TEST_P(TextModeAfterMemoryTests, ReportsAndPassLinesShowInMode3) {
    const TextModeCase& c = GetParam();
    const ProgramRun run = run_program(c.setup);
    ASSERT_EQ(run.status, 0) << run.console;
    for (const std::string& line : c.lines) {
        const std::vector<int> modes = run.modes_of(line);
        ASSERT_FALSE(modes.empty()) << line << " never shown:\n" << run.console;
        for (int mode : modes) EXPECT_EQ(mode, 3) << line;
    }
}

const std::vector<std::string> DEFAULT_PASS_LINES = {
    "Memory Test1, Write Mode 2, Read Mode 1", "Input Status Register 1", "Sequencer Registers",
    "CRTC Registers", "PEL Mask Register", "Testing DAC Color Palette", "25MHz DAC Color Palette",
};

const TextModeCase TEXT_MODE_CASES[] = {
    {"default pass, extended chip", {{.model = "KT-50X", .memory_kb = 1024}, {"/x", "/t", "/v"}, ""}, DEFAULT_PASS_LINES},
    {"default pass, 256 KB board", {{.model = "KT-202", .memory_kb = 256}, {"/x", "/t", "/v"}, ""},
     DEFAULT_PASS_LINES},
    {"default pass, chip without extended registers",
     {{.model = "KT-101"}, {"/x", "/t", "/v"}, ""},
     {"256K Memory, Write/Read Test", "Attribute Controller Registers", "Testing DAC Color Palette",
      "25MHz DAC Color Palette"}},
    {"a failing register test after the memory test",
     {{.model = "KT-50X", .memory_kb = 1024, .faults = {"CR09.7=0"}}, {"/x", "/t", "/v"}, ""},
     {"Test failed on:  CRTC Registers"}},
    {"script: memory test 1, then register tests",
     {{.model = "KT-50X", .memory_kb = 1024},
      {"/utests.txt", "/t", "/v"},
      "Memory Test1, Write Mode 2, Read Mode 1\nSequencer Reg Test\nDAC Palette Reg Test\n"},
     {"1024K Memory, Write Mode 2, Read Mode 1", "Sequencer Registers", "Testing DAC Color Palette"}},
    {"script: memory test 2, then a register test",
     {{.model = "KT-205"}, {"/utests.txt", "/t", "/v"}, "Memory Test2, Write Mode 0, Read Mode 0\nCRTC Reg Test\n"},
     {"1024K Memory, Write/Read Test", "CRTC Registers"}},
};

INSTANTIATE_TEST_SUITE_P(Runs, TextModeAfterMemoryTests, ::testing::ValuesIn(TEXT_MODE_CASES),
                         [](const ::testing::TestParamInfo<TextModeCase>& info) { return param_name(info.param.name); });

// The error limit: the abort message once, after the report that reached
// it, and nothing of a self-check after it.
struct LimitCase {
    const char* name;
    RunSetup setup;
    std::string last_report;    // the report that reached the limit
    std::string never_shown;    // a report a later self-check would have made
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ErrorLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ErrorLimit, AbortMessageOnceAndNoSelfCheckAfterIt) {
    const LimitCase& c = GetParam();
    const ProgramRun run = run_program(c.setup);
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(count_of(run.console, ABORT_MESSAGE), 1u) << run.console;
    const size_t report = run.console.find(c.last_report);
    ASSERT_NE(report, std::string::npos) << run.console;
    EXPECT_LT(report, run.console.find(ABORT_MESSAGE));
    const std::string after = run.after_abort();
    EXPECT_EQ(after.find(PASS_LINE), std::string::npos) << after;
    EXPECT_EQ(after.find("Test failed on:"), std::string::npos) << after;
    if (!c.never_shown.empty()) {
        EXPECT_EQ(run.console.find(c.never_shown), std::string::npos) << run.console;
    }
}

const LimitCase LIMIT_CASES[] = {
    // With /e0 the first extended report reaches the limit; the test used
    // to go on and repeat the abort message after each later register.
    {"extended sequencer with /e0",
     {{.model = "KT-50X", .memory_kb = 1024, .faults = {"SR10.0=0", "SR14.7=1"}, .keys = "Enter*4"}, {"/x", "/t", "/v", "/e0"}, ""},
     "loaded with 10H\n", "loaded with 14H\n"},
    {"extended CRTC with /e0",
     {{.model = "KT-50X", .memory_kb = 1024, .faults = {"CR1A.1=0", "CR1B.0=1"}, .keys = "Enter*4"}, {"/x", "/t", "/v", "/e0"}, ""},
     "loaded with 1AH\n", "loaded with 1BH\n"},
    {"extended graphics controller with /e0",
     {{.model = "KT-50X", .memory_kb = 1024, .faults = {"GR0B.4=0", "GR0C.0=1"}, .keys = "Enter*4"}, {"/x", "/t", "/v", "/e0"}, ""},
     "\n    Index: bh", "\n    Index: ch"},
    // A memory failure at the limit: the input status line that followed
    // it is not printed. (A retrace failure is never still waiting then: at
    // one below the limit it is reported before the memory test.)
    {"memory test in the default pass",
     {{.model = "KT-50X", .memory_kb = 1024, .faults = {"VRAM[100].plane0.1=0"}}, {"/x", "/t", "/v"}, ""},
     "Memory address: A000:0400H", ""},
};

INSTANTIATE_TEST_SUITE_P(Runs, ErrorLimit, ::testing::ValuesIn(LIMIT_CASES),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return param_name(info.param.name); });

// The input status entry of a script runs even after the limit (it is the
// one self-check that does); its report does not repeat the abort message.
TEST(ErrorLimitInScripts, InputStatusAfterTheLimitReportsWithoutASecondAbortMessage) {
    const ProgramRun run = run_program({{.model = "KT-50X", .memory_kb = 1024, .faults = {"CR09.7=0", "STATUS=01"}},
                                 {"/utests.txt", "/t", "/v"},
                                 "CRTC Reg Test\nInput Status Reg 1 Test\nSequencer Reg Test\n"});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(count_of(run.console, ABORT_MESSAGE), 1u) << run.console;
    EXPECT_NE(run.after_abort().find("*** ERROR DETECTING VERT/HORIZ RETRACE"), std::string::npos) << run.console;
    EXPECT_EQ(run.after_abort().find("Sequencer Registers"), std::string::npos);
}

// A memory test whose mode cannot be set has failed: the summary says so
// and counts it once.
TEST(MemoryModeNotSet, SummaryCountsTheFailure) {
    const ProgramRun verbose = run_program({{.model = "KT-101", .memory_kb = 1024}, {"/x", "/t", "/v", "/e9"}, ""});
    ASSERT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.console.find("    Test Mode:      5FH could not be set\n"), std::string::npos)
        << verbose.console;
    EXPECT_NE(verbose.console.find("TOTAL FAILURES DURING TESTING: 1\n"), std::string::npos) << verbose.console;
    EXPECT_EQ(verbose.console.find("NO ERRORS DETECTED"), std::string::npos);

    const ProgramRun quiet = run_program({{.model = "KT-101", .memory_kb = 1024}, {"/x", "/t", "/e9"}, ""});
    EXPECT_NE(quiet.console.find("\nTESTING COMPLETE, *** ERRORS WERE DETECTED ***\n"), std::string::npos)
        << quiet.console;
}

}  // namespace
