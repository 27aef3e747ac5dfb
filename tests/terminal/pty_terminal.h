// A pseudo-terminal with kalvix on its slave side and libvterm on the
// master side: what kalvix writes becomes a grid of cells as a terminal
// would show it, and keys are sent as a terminal sends them.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "vterm_screen.h"

class PtyTerminal {
public:
    // How long a wait may take before the test gives up: a hang guard only,
    // far beyond what a loaded 2-core host or a sanitizer build needs.
    static constexpr int GIVE_UP_MS = 90'000;

    // Starts kalvix with `args` in `folder`, on a terminal of the given size;
    // `environment` entries ("COLORTERM=truecolor") are added to TERM=xterm-256color.
    // With `hangup_ignored` kalvix starts with SIGHUP ignored, as under nohup.
    PtyTerminal(const std::string& folder, const std::vector<std::string>& args, int columns = 80, int rows = 52,
                const std::vector<std::string>& environment = {}, bool hangup_ignored = false);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    const VtermScreen& screen() const { return screen_; }
    void send(const std::string& bytes);
    // The terminal goes away (its window closed): the master side is closed.
    // Only wait_exit() makes sense afterwards.
    void hang_up();
    // The terminal takes a new size, as a resized window gives it.
    void resize(int columns, int rows);
    // Reads what kalvix writes until `done` holds; false when it never did
    // (then `what` is named on standard error with the screen as it stood).
    bool wait_for(const std::function<bool()>& done, const std::string& what = "the condition");
    bool wait_for_text(const std::string& text);
    // Waits for kalvix to end, reading its output meanwhile; the exit status
    // (128 + n after signal n), -1 when it did not end.
    int wait_exit();
    // The terminal settings now (as the slave side has them).
    bool echo_and_canonical() const;
    pid_t pid() const { return pid_; }

private:
    // Reads what is there within `timeout_ms`; false when nothing came.
    bool pump(int timeout_ms);

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    VtermScreen screen_;
    int status_ = -1;
    bool exited_ = false;
};
