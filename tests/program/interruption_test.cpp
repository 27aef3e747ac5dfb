// SIGINT, SIGTERM and SIGHUP on the simulated PC end the run as the
// operator's abort: the start-up mode back, the files closed, the abnormal
// end printed, status 3, and one line naming the signal - whatever the
// program was doing when the signal came. The signal is raised at a chosen
// bus access (the virtual clock advances at each one), so every case lands
// at the same point of the run every time.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "driver/program_main.h"
#include "host/interruption.h"
#include "output/screen_lib.h"
#include "platform/bios_data_area.h"
#include "platform/operator_gone.h"
#include "platform/platform.h"

namespace {

// The watch on SIGTERM (at its default for the test, whatever started it).
class WatchedTerm {
public:
    WatchedTerm() {
        struct sigaction default_action {};
        default_action.sa_handler = SIG_DFL;
        sigaction(SIGTERM, &default_action, &previous_);
        watch_.emplace();
    }
    ~WatchedTerm() {
        watch_.reset();
        sigaction(SIGTERM, &previous_, nullptr);
    }

private:
    struct sigaction previous_ {};
    std::optional<InterruptionWatch> watch_;
};

// Counts the bus accesses of the machine (each advances its clock) and
// raises SIGTERM at the one numbered `at` (0: never).
class AccessCounter {
public:
    explicit AccessCounter(sim::Machine& machine) : machine_(machine) {
        machine_.clock().set_ticker(1, [this] {
            if (++count_ == at_) ::raise(SIGTERM);
        });
    }
    ~AccessCounter() { machine_.clock().set_ticker(1, nullptr); }
    void raise_at(uint64_t at) {
        count_ = 0;
        at_ = at;
    }
    uint64_t count() const { return count_; }

private:
    sim::Machine& machine_;
    uint64_t count_ = 0, at_ = 0;
};

// Drawing in a 16-colour planar mode puts the graphics controller back in
// destructors: a signal at any access of it must come out as OperatorGone
// at the next call, never out of a destructor (which ends the process).
struct Drawing {
    const char* name;
    void (*draw)();
};
void PrintTo(const Drawing& c, std::ostream* os) { *os << c.name; }

class InterruptedDrawing : public ::testing::TestWithParam<Drawing> {};

TEST_P(InterruptedDrawing, EveryAccessGivesTheOperatorGone) {
    SimulatedPc pc;
    scr_reset();
    scr_set_video_mode(0x12);
    AccessCounter accesses(pc.machine());
    GetParam().draw();
    const uint64_t total = accesses.count();
    ASSERT_GT(total, 0u);
    for (uint64_t at = 1; at <= total; ++at) {
        const WatchedTerm watch;  // one signal a run: a second would only be noted
        accesses.raise_at(at);
        bool gone = false;
        try {
            GetParam().draw();
            (void)port_in(0x3CC);  // the next call after the drawing
        } catch (const OperatorGone& e) {
            gone = true;
            EXPECT_STREQ(e.what(), "SIGTERM: the run was interrupted");
        }
        EXPECT_TRUE(gone) << "signal at access " << at << " of " << total;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Planar, InterruptedDrawing,
    ::testing::Values(Drawing{"Line", [] {
                                  scr_set_color(9);
                                  scr_move_to(3, 5);
                                  scr_line_to(40, 11);
                              }},
                      Drawing{"Rectangle", [] { scr_rectangle(1, 10, 10, 17, 13); }},
                      Drawing{"Text", [] {
                                  scr_set_text_position(2, 2);
                                  scr_out_text("Ab");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole run, with the signal at the access numbered `after` from the
// start, or from the operator wait whose context holds `wait_context`.
struct Moment {
    const char* name;
    std::vector<const char*> words;
    const char* keys;
    const char* wait_context;  // "": counted from the start
    uint64_t after;
};
void PrintTo(const Moment& c, std::ostream* os) { *os << c.name; }

class InterruptedRun : public ::testing::TestWithParam<Moment> {};

TEST_P(InterruptedRun, EndsAsTheOperatorAbort) {
    const Moment& m = GetParam();
    SimulatedPc pc({.model = "KT-50X", .keys = m.keys});
    const WatchedTerm watch;
    AccessCounter accesses(pc.machine());
    bool armed = false;
    if (*m.wait_context == 0) {
        accesses.raise_at(m.after);
        armed = true;
    }
    pc.platform().set_wait_hook([&](const char*, const ScreenLabel& screen) {
        const char* context = screen.title;
        if (armed || context == nullptr || std::string(context).find(m.wait_context) == std::string::npos) return;
        armed = true;
        accesses.raise_at(m.after);
    });
    std::vector<const char*> argv{"kalvix"};
    argv.insert(argv.end(), m.words.begin(), m.words.end());
    ::testing::internal::CaptureStderr();
    const int status = program_main(static_cast<int>(argv.size()), argv.data());
    const std::string err = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(armed) << "the run never reached a wait at \"" << m.wait_context << "\"";
    EXPECT_EQ(status, 3);
    EXPECT_EQ(err, "kalvix: SIGTERM: the run was interrupted\n");
    const std::string& console = pc.console();
    const std::string end = "Abnormal program termination\n";
    ASSERT_GE(console.size(), end.size());
    EXPECT_EQ(console.substr(console.size() - end.size()), end);
    EXPECT_EQ(bios_data_byte(bda::VIDEO_MODE), 3) << "the start-up mode is back";
}

const std::vector<const char*> DISPLAY = {"/n", "/t", "/+"};

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedRun,
    ::testing::Values(Moment{"SelfChecksEarly", {"/x", "/t"}, "", "", 5'000},
                      Moment{"SelfChecksLate", {"/x", "/t"}, "", "", 400'000},
                      Moment{"PlanarScreen", DISPLAY, "", "Mode 11 Test Screen", 3'001},
                      Moment{"PaletteScreen", DISPLAY, "", "Mode 13 Test Screen", 20'011},
                      Moment{"EightPages", DISPLAY, "", "Mode 3 Test Screen, 8 pages", 997},
                      Moment{"PanAndScroll", DISPLAY, "", "Pan and Scroll", 50'003},
                      Moment{"SplitScreen", DISPLAY, "", "Split Screen", 7},
                      Moment{"DacRotation", DISPLAY, "", "Rotate DAC", 10'007},
                      Moment{"WriteModeText", DISPLAY, "", "Write Mode 4, Text Write", 2'003},
                      Moment{"HardwareCursor", DISPLAY, "", "HWC Cursor Attributes", 1'009},
                      Moment{"BitBlt", DISPLAY, "", "Large Bitblt", 4'001},
                      Moment{"Menu", {"/m"}, "Enter Down Down", "", 30'000},
                      Moment{"MenuTest", {"/m"}, "Enter Enter", "Write Mode 2", 1'500}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
