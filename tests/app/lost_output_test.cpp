// Output the host does not take (a full disk; /dev/full here) is never a
// pass: each output that loses a write is named once on standard error
// with the reason, the tests go on, and the run ends with status 4.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/text_search.h"
#include "run_kalvix.h"

namespace {

constexpr char CLOCK[] = "--clock=2026-12-21T08:00:00";
constexpr int OUTPUT_LOST = 4;

struct LostCase {
    const char* name;
    std::vector<std::string> args;
    std::string stdout_to;  // where standard output goes
    const char* lost;       // the output the line names
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostOutput : public ::testing::TestWithParam<LostCase> {};

TEST_P(LostOutput, IsNamedOnceAndEndsWithStatus4) {
    const LostCase& c = GetParam();
    KalvixFolder folder;
    std::vector<std::string> args{CLOCK, "--memory", "1M", "--fault", "CR09.7=0"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"/x", "/t", "/v", "/e9"});
    const KalvixRun run = folder.run(args, c.stdout_to);
    EXPECT_EQ(run.status, OUTPUT_LOST) << run.err;
    const std::string line = std::string("kalvix: output lost: ") + c.lost + ": No space left on device\n";
    EXPECT_EQ(count_of(run.err, line), 1u) << run.err;
    EXPECT_EQ(count_of(run.err, "\n"), 1u) << "one line: " << run.err;
    // The tests went on to the end: the console copy has the summary
    // (unless the console copy itself is what was lost).
    if (c.stdout_to == ".stdout") {
        EXPECT_NE(run.out.find("ALL DONE.\n"), std::string::npos) << run.out;
    }
}

const LostCase LOST_CASES[] = {
    {"report file", {"/f/dev/full"}, ".stdout", "/dev/full"},
    {"serial port", {"--com2", "/dev/full", "/c2"}, ".stdout", "/dev/full"},
    {"parallel port", {"--lpt1", "/dev/full", "/p1"}, ".stdout", "/dev/full"},
    {"standard output", {}, "/dev/full", "standard output"},
};

INSTANTIATE_TEST_SUITE_P(Outputs, LostOutput, ::testing::ValuesIn(LOST_CASES),
                         [](const ::testing::TestParamInfo<LostCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(LostOutput, EveryLosingOutputIsNamedOnce) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--memory", "1M", "--fault", "CR09.7=0", "--com1", "/dev/full", "--lpt2", "/dev/full",
                                      "/c1", "/p2", "/f", "report.rpt", "/x", "/t", "/e9"});
    EXPECT_EQ(run.status, OUTPUT_LOST);
    EXPECT_EQ(count_of(run.err, "kalvix: output lost: /dev/full: No space left on device\n"), 1u) << run.err;
    // The report file that could be written has every byte.
    EXPECT_NE(folder.file_text("report.rpt").find("    Test failed on:  CRTC Registers\n"), std::string::npos);
}

// A reader that went away before the first byte: every write to standard
// output fails with EPIPE, which is lost output (never death by SIGPIPE).
TEST(LostOutput, AClosedPipeIsLostOutputNotDeath) {
    KalvixFolder folder;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const std::string err_path = (folder.path() / ".stderr").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0 || ::chdir(folder.path().c_str()) != 0) ::_exit(126);
        ::signal(SIGPIPE, SIG_DFL);  // as a shell starts it
        ::execl(KALVIX_BINARY, KALVIX_BINARY, CLOCK, "--result", "result.json", "/x", "/t", nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), OUTPUT_LOST);
    EXPECT_EQ(folder.file_text(".stderr"), "kalvix: output lost: standard output: Broken pipe\n");
    EXPECT_NE(folder.file_text("result.json").find("\"outputs_lost\": [\n    \"standard output\"\n  ]"),
              std::string::npos)
        << folder.file_text("result.json");
}

TEST(LostOutput, HelpOnAFullDiskIsNotASuccess) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({"--help"}, "/dev/full");
    EXPECT_EQ(run.status, OUTPUT_LOST);
    EXPECT_NE(run.err.find("kalvix: output lost: standard output: No space left on device\n"), std::string::npos)
        << run.err;
}

TEST(LostOutput, AWholeRunIsStatus0) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--memory", "1M", "/f", "/c1", "/p1", "/x", "/t"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

// The program's own words for an output it cannot open stay as they are;
// the host's reason follows on standard error.
TEST(UnopenableOutput, TheProgramsMessageThenTheHostsReason) {
    const struct {
        std::vector<std::string> args;
        const char* message;
        std::string host_path;  // as the host path was given (relative to the working directory)
        const char* reason;
    } cases[] = {
        {{"/fno_such_dir/x.rpt"}, "Could not open message file, aborting...\n\n", "no_such_dir/x.rpt",
         "No such file or directory"},
        {{"/umissing.txt"}, "Could not open user-defined script file, aborting...\n\n", "missing.txt",
         "No such file or directory"},
        {{"/u."}, "Could not open user-defined script file, aborting...\n\n", ".", "Is a directory"},
        {{"/u/dev/zero"}, "Could not open user-defined script file, aborting...\n\n", "/dev/zero",
         "not a regular file"},
        {{"--com3", "no_such_dir/c3", "/c3"}, "Could not open message output device at COM3, aborting...\n\n",
         "no_such_dir/c3", "No such file or directory"},
        // A FIFO with no reader is refused, not waited on for ever.
        {{"/ffifo"}, "Could not open message file, aborting...\n\n", "fifo", "a FIFO that nothing reads from"},
        {{"--com1", "fifo", "/c1"}, "Could not open message output device at COM1, aborting...\n\n", "fifo",
         "a FIFO that nothing reads from"},
    };
    for (const auto& c : cases) {
        KalvixFolder folder;
        ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
        std::vector<std::string> args{CLOCK};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const KalvixRun run = folder.run(args);
        EXPECT_EQ(run.status, 0) << c.message;
        EXPECT_EQ(run.out, c.message);
        EXPECT_EQ(run.err, "kalvix: cannot open " + c.host_path + ": " + c.reason + "\n") << c.message;
    }
}

}  // namespace
