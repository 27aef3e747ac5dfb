// The terminal's control strings from its terminfo entry (TERM), through
// ncurses' terminfo library: cursor addressing, clearing, attributes, the
// cursor's visibility, the 256-colour pens and the alternate screen, each
// as that terminal spells it rather than from a table of our own.
#pragma once

#include <string>

#include "frontend/terminal_grid.h"

namespace frontend {

struct TerminfoEntry {
    TerminalControls controls;
    std::string enter_screen, leave_screen;  // the alternate screen (smcup, rmcup); may be empty
    std::string reset_cursor_style;          // the terminal's own cursor shape back; may be empty
    int width = 80, height = 24;            // cells: the entry's size, when the terminal cannot tell
};

// Reads the entry of TERM for the terminal on `fd`; false, with a one-line
// reason in `error`, when there is none or it cannot address the cursor.
bool read_terminfo(int fd, ColourDepth depth, TerminfoEntry& entry, std::string& error);

}  // namespace frontend
