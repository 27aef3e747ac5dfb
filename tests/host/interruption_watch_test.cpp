// How the watch turns signals and requests into OperatorGone: the first
// signal is thrown once, a second only lets the abort finish, a third ends
// the process at once after its last words; nothing is thrown while an
// OperatorGoneHeld lives.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "host/interruption.h"
#include "platform/operator_gone.h"

namespace {

int g_pipe = -1;

void last_words() {
    const char said = 'x';
    if (::write(g_pipe, &said, 1) != 1) ::_exit(99);
}

// What the next platform call throws: its message, or "" for nothing.
std::string thrown_now() {
    try {
        throw_if_interrupted();
    } catch (const OperatorGone& gone) {
        return gone.what();
    }
    return {};
}

class Watched : public ::testing::Test {
protected:
    void SetUp() override {
        // A background job of a shell starts with SIGINT ignored; the watch
        // takes only signals at their default.
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigaction(SIGTERM, &action, &previous_);
        watch_.emplace();
    }
    void TearDown() override {
        watch_.reset();
        sigaction(SIGTERM, &previous_, nullptr);
    }
    std::optional<InterruptionWatch> watch_;
    struct sigaction previous_ {};
};

TEST_F(Watched, TheFirstSignalIsThrownOnceAndASecondOnlyNoted) {
    ::raise(SIGTERM);
    EXPECT_EQ(thrown_now(), "SIGTERM: the run was interrupted");
    EXPECT_EQ(interrupting_signal(), SIGTERM);
    ::raise(SIGTERM);  // during the abort
    EXPECT_EQ(thrown_now(), "") << "the abort is not broken off by a second signal";
    EXPECT_EQ(take_pending_interruption(), "");
}

TEST_F(Watched, NothingIsThrownWhileHeld) {
    {
        const OperatorGoneHeld held;
        ::raise(SIGTERM);
        request_operator_gone("the terminal has gone away: operator abort");
        EXPECT_EQ(thrown_now(), "");
        {
            const OperatorGoneHeld nested;
            EXPECT_EQ(thrown_now(), "");
        }
        EXPECT_EQ(thrown_now(), "") << "the outer hold still lives";
    }
    EXPECT_EQ(thrown_now(), "SIGTERM: the run was interrupted") << "at the first call after the hold";
    EXPECT_EQ(thrown_now(), "the terminal has gone away: operator abort") << "the request follows";
    EXPECT_EQ(thrown_now(), "") << "once each";
}

TEST_F(Watched, ASignalNeverThrownIsTakenAtTheEnd) {
    EXPECT_EQ(take_pending_interruption(), "");
    ::raise(SIGTERM);
    EXPECT_EQ(take_pending_interruption(), "SIGTERM: the run was interrupted");
    EXPECT_EQ(interrupting_signal(), SIGTERM);
    EXPECT_EQ(thrown_now(), "") << "taken, so no longer thrown";
}

TEST(InterruptionWatch, TheThirdSignalEndsTheProcessAfterItsLastWords) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        g_pipe = fds[1];
        ::signal(SIGTERM, SIG_DFL);
        const InterruptionWatch watch;
        set_interruption_last_words(&last_words);
        ::raise(SIGTERM);  // noted: the program's abort would follow
        ::raise(SIGTERM);  // noted too: the abort still finishes
        const char survived = 's';
        if (::write(g_pipe, &survived, 1) != 1) ::_exit(99);
        ::raise(SIGTERM);  // ends it now
        ::_exit(0);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    char said[4] = {};
    const ssize_t n = ::read(fds[0], said, sizeof said);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(std::string(said, n > 0 ? static_cast<size_t>(n) : 0), "sx")
        << "two signals were only noted; the last words ran once, at the third";
}

}  // namespace
