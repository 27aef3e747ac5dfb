// kalvix: the launcher. Its own options come first, then the program's.
#include <csignal>

#include "host/interruption.h"
#include "launcher.h"

int main(int argc, char** argv) {
    // A reader that went away (a pipe, a FIFO as COM1) is lost output like
    // a full disk: the write fails with EPIPE and the run goes on to its end.
    std::signal(SIGPIPE, SIG_IGN);
    // From the first moment to the last, a signal ends the run as the
    // program's own abort, never by the default action.
    watch_interruptions_until_exit();
    return app::run_launcher(argc, argv);
}
