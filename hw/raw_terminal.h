// The controlling terminal in raw mode: keys without echo and without line
// editing; Ctrl-C still interrupts. On a Linux virtual terminal also the
// shift and lock state. The terminal's settings come back on restore().
#pragma once

#include <termios.h>

#include "key_source.h"

namespace hw {

class RawTerminal : public KeySource {
public:
    // Standard input when it is a terminal, else /dev/tty; with neither,
    // keys come from standard input as plain bytes (a pipe or file).
    RawTerminal();
    ~RawTerminal() override;
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    size_t read_bytes(uint8_t* buffer, size_t capacity, int timeout_ms, bool& ended) override;
    std::optional<uint8_t> shift_flags() override;

    // Puts the terminal's settings back; safe to call from a signal handler.
    void restore() const;

    // The descriptor keys are read from, and whether it is a terminal.
    int fd() const { return fd_; }
    bool is_terminal() const { return is_terminal_; }

private:
    int fd_ = 0;
    bool own_fd_ = false;
    bool is_terminal_ = false;
    bool is_virtual_terminal_ = false;
    bool saved_ = false;
    struct termios saved_settings_ {};
};

}  // namespace hw
