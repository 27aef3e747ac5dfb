// A signal to the kalvix process on the simulated PC: the run ends as the
// operator's abort, its standard output complete, with one line naming the
// signal on standard error and status 3. (The files closed on the way are
// looked at in-process, where the signal comes at a known point.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "run_kalvix.h"

namespace {

// SIGINT is tested in-process: a shell's background job ignores it.
// Sent twice (Ctrl-C under timeout reaches the process from both), the
// second only lets the abort finish: the result document is still written.
TEST(SignalRun, TerminateAndHangupEndTheRunAsAnOperatorAbort) {
    const struct {
        const char* signal;
        int times;
    } cases[] = {{"TERM", 1}, {"HUP", 1}, {"TERM", 2}};
    for (const auto& c : cases) {
        const char* signal = c.signal;
        std::string kills;
        for (int i = 0; i < c.times; ++i) kills += "kill -" + std::string(signal) + " $pid; ";
        KalvixFolder folder;
        // Self-checks for many passes; the signal goes once the process
        // catches SIGHUP and SIGTERM (SigCgt bits 0 and 14): the run is on.
        const std::string command = "cd '" + folder.path().string() + "' && { '" KALVIX_BINARY
                                    "' --result result.json /x /t /e99 /r65535 >.stdout 2>.stderr </dev/null & pid=$!; "
                                    // A hang guard of a minute: a loaded host or a sanitizer
                                    // build can take seconds to get there.
                                    "n=0; while [ $n -lt 6000 ]; do "
                                    "m=$((0x$(awk '/SigCgt/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0))); "
                                    "[ $((m & 0x4001)) -eq $((0x4001)) ] && break; sleep 0.01; n=$((n+1)); done; "
                                    "[ $n -lt 6000 ] || echo 'kalvix never caught SIGHUP and SIGTERM' >.gave_up; " +
                                    kills + "wait $pid; echo $? >.status; }";
        ASSERT_EQ(std::system(command.c_str()), 0) << signal;
        ASSERT_FALSE(folder.exists(".gave_up")) << folder.file_text(".gave_up");
        EXPECT_EQ(folder.file_text(".status"), "3\n") << signal;
        EXPECT_EQ(folder.file_text(".stderr"), "kalvix: SIG" + std::string(signal) + ": the run was interrupted\n");
        const std::string out = folder.file_text(".stdout");
        const std::string end = "Abnormal program termination\n";
        ASSERT_GE(out.size(), end.size()) << signal;
        EXPECT_EQ(out.substr(out.size() - end.size()), end) << signal;
        // The harness is told it was a signal, not the operator.
        const nlohmann::json result = nlohmann::json::parse(folder.file_text("result.json"), nullptr, false);
        ASSERT_FALSE(result.is_discarded()) << signal;
        EXPECT_EQ(result["end"], "signal") << signal;
        EXPECT_EQ(result["end_detail"], "SIG" + std::string(signal) + ": the run was interrupted") << signal;
    }
}

}  // namespace
