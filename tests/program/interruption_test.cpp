// SIGINT, SIGTERM and SIGHUP on the simulated PC end the run as the
// operator's abort: the start-up mode back, the files closed, the abnormal
// end printed, status 3, and one line naming the signal.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "common/simulated_pc.h"
#include "driver/program_main.h"
#include "platform/bios_data_area.h"
#include "host/interruption.h"

namespace {

TEST(Interruption, ASignalAtAScreenEndsTheRunThroughTheOperatorAbort) {
    SimulatedPc pc;
    // Whatever started the test (a background job ignores SIGINT), the
    // signal takes its default for the watch to find.
    struct sigaction previous {};
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigaction(SIGINT, &default_action, &previous);
    struct Restore {
        struct sigaction& previous;
        ~Restore() { sigaction(SIGINT, &previous, nullptr); }
    } restore{previous};
    const InterruptionWatch watch;
    bool raised = false;
    pc.platform().set_wait_hook([&](const char*, const char*) {
        if (raised) return;
        raised = true;
        ::raise(SIGINT);
    });
    const char* argv[] = {"kalvix", "/n", "/t", "/f"};
    ::testing::internal::CaptureStderr();
    const int status = program_main(4, argv);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 3);
    EXPECT_EQ(err, "kalvix: SIGINT: the run was interrupted\n");
    const std::string& console = pc.console();
    const std::string end = "Abnormal program termination\n";
    ASSERT_GE(console.size(), end.size());
    EXPECT_EQ(console.substr(console.size() - end.size()), end);
    EXPECT_EQ(bios_data_byte(bda::VIDEO_MODE), 3) << "the start-up mode is back";
    EXPECT_NE(pc.file_text("~video.rpt"), "") << "the report file was flushed and closed";
}

}  // namespace
