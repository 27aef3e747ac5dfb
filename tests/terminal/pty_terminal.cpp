#include "pty_terminal.h"

#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

uint64_t now_ms() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void write_all(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n <= 0) return;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

}  // namespace

PtyTerminal::PtyTerminal(const std::string& folder, const std::vector<std::string>& args, int columns, int rows,
                         const std::vector<std::string>& environment, bool hangup_ignored)
    : screen_(columns, rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    // The child's arguments and environment are made before the fork.
    std::vector<std::string> words{KALVIX_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_words = environment;
    // The test keeps a descriptor of the slave side, so that the terminal's
    // settings can still be read once kalvix has ended.
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(master_);
        if (::login_tty(slave_) != 0) ::_exit(125);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::setenv("TERM", "xterm-256color", 1);
        ::unsetenv("COLORTERM");
        for (std::string& e : env_words) ::putenv(e.data());
        // A crash the test provokes leaves no core file.
        struct rlimit no_core {0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        // The test runner may ignore SIGINT (a background job): kalvix
        // gets the defaults a shell would give it.
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, SIG_DFL);
        if (hangup_ignored) ::signal(SIGHUP, SIG_IGN);
        ::execv(KALVIX_BINARY, argv.data());
        ::_exit(127);
    }
    const int master = master_;
    screen_.set_answer([master](const char* bytes, size_t count) { write_all(master, bytes, count); });
}

PtyTerminal::~PtyTerminal() {
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

void PtyTerminal::send(const std::string& bytes) { write_all(master_, bytes.data(), bytes.size()); }

void PtyTerminal::hang_up() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

void PtyTerminal::resize(int columns, int rows) {
    screen_.resize(columns, rows);
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ::ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

bool PtyTerminal::pump(int timeout_ms) {
    if (master_ < 0) {  // hung up: nothing to read, only time to let pass
        ::poll(nullptr, 0, timeout_ms);
        return false;
    }
    struct pollfd p {master_, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // the slave side is closed
    screen_.write(buffer, static_cast<size_t>(n));
    return true;
}

bool PtyTerminal::wait_for(const std::function<bool()>& done, const std::string& what) {
    const uint64_t give_up = now_ms() + GIVE_UP_MS;
    while (!done()) {
        if (now_ms() > give_up) {
            std::fprintf(stderr, "pty terminal: gave up after %d s waiting for %s; kalvix %s; the screen:\n%s\n",
                         GIVE_UP_MS / 1000, what.c_str(), exited_ ? "had ended" : "was still running",
                         screen_.screen_text().c_str());
            return false;
        }
        const bool read = pump(20);
        if (exited_) {
            // Nothing more will come once what is in the pty is read.
            if (!read) return done();
            continue;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    return true;
}

bool PtyTerminal::wait_for_text(const std::string& text) {
    return wait_for([&] { return screen_.screen_text().find(text) != std::string::npos; }, "\"" + text + "\"");
}

int PtyTerminal::wait_exit() {
    if (!wait_for([this] { return exited_; }, "kalvix to end")) return -1;
    while (pump(0)) {
        // what it wrote last is still in the pty
    }
    return status_;
}

bool PtyTerminal::echo_and_canonical() const {
    struct termios t {};
    if (::tcgetattr(slave_, &t) != 0) return false;
    return (t.c_lflag & ECHO) && (t.c_lflag & ICANON);
}
