// The same board, options and input give byte-identical output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/simulated_pc.h"

namespace {

// A little session in the program's manner: print, wait for the operator,
// read the answers, stamp the time, beep, and poll the retrace status.
struct SessionOutput {
    std::string console;
    std::string screen;
    // Virtual time at the end; it reveals a timing difference that the text alone might hide.
    uint64_t end_ns = 0;
    size_t tones = 0;
};

// Plays the session on a new SimulatedPc with the scripted keys and copies the results out before
// that PC is destroyed.
SessionOutput run_session(const char* keys) {
    SimulatedPc pc({.keys = keys});
    SessionOutput run;
    // Three rounds against two scripted keys, so one round has to run into its timeout.
    for (int round = 0; round < 3; ++round) {
        char stamp[25];
        local_time_text(stamp);
        char line[80];
        std::snprintf(line, sizeof line, "round %d at %s\n", round, stamp);
        console_write(line, std::strlen(line));
        operator_wait("wait_step_key", "round");
        const uint32_t start = time_ms();
        int key = -1;
        // Polls for up to 3000 ms of virtual time; key stays -1 when nothing arrives.
        while (time_ms() - start < 3000 && key < 0) {
            if (key_pending()) key = read_key();
        }
        // Counts how often consecutive samples of the status port differ. The number depends on
        // where the polls fall within the retrace cycle, so drifting time shows up in the console
        // text.
        int status_changes = 0;
        uint8_t last = port_in(0x3DA);
        for (int i = 0; i < 3000; ++i) {
            const uint8_t s = port_in(0x3DA);
            status_changes += s != last;
            last = s;
        }
        std::snprintf(line, sizeof line, "key %d, %d status changes\n", key, status_changes);
        console_write(line, std::strlen(line));
        speaker_tone(1000, 16);
    }
    run.console = pc.console();
    // 80 * 25 cells of two bytes each: the attributes are compared along with the characters.
    for (uint16_t off = 0; off < 4000; ++off) run.screen += static_cast<char>(peek_byte(0xB800, off));
    run.end_ns = pc.machine().clock().now_ns();
    run.tones = pc.tones().size();
    return run;
}

// Equal runs alone could also mean that no key got through, so the text is checked for 120, the
// code of x, and for the -1 of a timeout.
TEST(Determinism, SameInputSameBytes) {
    const SessionOutput a = run_session("Wait:1s x Enter");
    const SessionOutput b = run_session("Wait:1s x Enter");
    EXPECT_EQ(a.console, b.console);
    EXPECT_EQ(a.screen, b.screen);
    EXPECT_EQ(a.end_ns, b.end_ns);
    EXPECT_EQ(a.tones, 3u);
    EXPECT_NE(a.console.find("key 120"), std::string::npos) << a.console;
    EXPECT_NE(a.console.find("key -1"), std::string::npos) << "the third round times out";

    const SessionOutput other = run_session("Wait:2s x Enter");
    EXPECT_NE(a.console, other.console) << "different input, different time stamps";
}

}  // namespace

// The whole program on the simulated PC: a run without an operator, twice.
#include "driver/program_main.h"
#include "session/session.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string console, report;
    uint64_t end_ns = 0;
};

// Runs the program's entry point on its own simulated PC and gathers exit status, console, report
// file and final time while that PC still exists.
ProgramRun run_program(const SimulatedPcOptions& options, std::vector<std::string> words) {
    SimulatedPc pc(options);
    // The session is a global that outlives a run; without this reset the second run would start
    // from the state the first one left.
    session = TestSession{};
    std::vector<const char*> argv{"kalvix"};
    // The pointers refer into words, which must stay unchanged until program_main returns.
    for (const std::string& w : words) argv.push_back(w.c_str());
    ProgramRun run;
    run.status = program_main(static_cast<int>(argv.size()), argv.data());
    run.console = pc.console();
    run.report = pc.file_text("~video.rpt");
    run.end_ns = pc.machine().clock().now_ns();
    return run;
}

// Repeats an operator-free run for a default board and for one with an injected fault. The last
// check works both ways: the stuck-bit text must appear with the fault and must be absent without
// it.
TEST(Determinism, TheProgramRunsTheSameTwice) {
    for (const SimulatedPcOptions& options :
         {SimulatedPcOptions{}, SimulatedPcOptions{.model = "KT-205", .faults = {"CR09.7=0"}}}) {
        const ProgramRun a = run_program(options, {"/t", "/x", "/f"});
        const ProgramRun b = run_program(options, {"/t", "/x", "/f"});
        EXPECT_EQ(a.status, 0) << options.model << "\n" << a.console;
        EXPECT_FALSE(a.console.empty());
        EXPECT_EQ(a.console, b.console) << options.model;
        EXPECT_EQ(a.report, b.report) << options.model;
        EXPECT_EQ(a.end_ns, b.end_ns) << options.model;
        // Not a run that did nothing: the faulty board was found out.
        EXPECT_EQ(a.report.find("stuck low(0)") != std::string::npos, !options.faults.empty()) << a.report;
    }
}

}  // namespace
