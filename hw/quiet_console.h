// Keeps the kernel's text console off the board while the program runs:
// the active virtual terminal goes to graphics mode (the kernel stops
// drawing and moving its cursor) and back to text mode at the end, when
// the kernel redraws its own screen.
#pragma once

namespace hw {

class QuietConsole {
public:
    QuietConsole();  // does nothing where there are no virtual terminals
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

    // Back to the saved mode; safe to call from a signal handler.
    void restore() const;

private:
    int fd_ = -1;
    int saved_mode_ = 0;
};

}  // namespace hw
