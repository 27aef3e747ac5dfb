// The host terminal while it is the simulated PC's monitor and keyboard:
// raw keys (without echo or line editing; Ctrl-C still interrupts, Ctrl-Z
// and Ctrl-\ become keys), the alternate screen, mouse reporting, and
// standard output and error kept off the picture (the program's console
// text is on the simulated screen already; whatever else is written goes
// to a holding file and follows once the terminal is back).
//
// Every end gives the terminal back: leave() at a normal end or an operator
// abort (Ctrl-C, SIGTERM, SIGHUP reach the program as that), and from a
// signal handler when the process dies at once (a crash, a third
// interruption): settings, cursor, colours, mouse, the normal screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/terminal_terminfo.h"
#include "raw_terminal.h"

namespace frontend {

class TerminalDevice {
public:
    // The terminal on standard output, or else the controlling terminal;
    // nothing, with a one-line reason in `error`, without one or without a
    // usable terminfo entry.
    static std::unique_ptr<TerminalDevice> open(std::string& error);
    ~TerminalDevice();
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    const TerminfoEntry& entry() const { return entry_; }
    // Whether the picture is drawn on standard output (the console copy
    // must then stay off it).
    bool draws_on_stdout() const { return on_stdout_; }

    // The terminal's size now, in cells.
    void size(int& columns, int& rows) const;
    // Writes all of `bytes`; false once the terminal is gone.
    bool write(const std::string& bytes);
    // Bytes typed, without waiting; 0 when none.
    size_t read(uint8_t* buffer, size_t capacity);
    // The terminal went away: a write to it failed, or its input ended (a
    // hang-up with SIGHUP ignored, as under nohup, reads as that).
    bool gone() const { return output_gone_ || input_gone_; }

    // The text screen a process that dies now leaves on the normal screen.
    void set_last_screen(const std::vector<std::string>& lines);

    // Gives the terminal back and leaves `last_lines` (the last text screen)
    // on its normal screen, then whatever was written to standard output and
    // error meanwhile. Once; the destructor does it when not done.
    void leave(const std::vector<std::string>& last_lines);

private:
    TerminalDevice() = default;
    bool enter(std::string& error);
    void hold_standard_streams();
    void release_standard_streams();

    std::unique_ptr<hw::RawTerminal> keys_;
    int out_fd_ = -1;        // where the picture goes
    bool on_stdout_ = false;
    TerminfoEntry entry_;
    // Standard output and error while they are held: their own descriptors
    // saved, and the holding file in their place.
    int saved_stdout_ = -1, saved_stderr_ = -1, held_fd_ = -1;
    bool output_gone_ = false;
    bool input_gone_ = false;
    bool entered_ = false;  // the display took the terminal over
    bool left_ = false;
};

}  // namespace frontend
