// A second SIGINT, SIGTERM or SIGHUP ends the process at once, as it
// would without the watch, but lets the last words run first (a terminal
// display gives the terminal back there).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/interruption.h"

namespace {

int g_pipe = -1;

void last_words() {
    const char said = 'x';
    if (::write(g_pipe, &said, 1) != 1) ::_exit(99);
}

TEST(InterruptionWatch, TheSecondSignalEndsTheProcessAfterItsLastWords) {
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
    EXPECT_EQ(n, 1) << "the first was only noted; the last words ran once";
}

}  // namespace
