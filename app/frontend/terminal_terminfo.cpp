/*
 * Fills a TerminfoEntry from the terminfo database. setupterm loads the entry that TERM names, and
 * the lookups after it read that loaded entry, so it has to come first. The ANSI set is the
 * starting point and the terminal's own strings replace parts of it; only cursor addressing and
 * clearing are required.
 */
#include "frontend/terminal_terminfo.h"

#include <cstdlib>

// term.h defines a macro for every capability name (columns, lines, ...):
// it comes last, and this file uses none of those names.
#include <curses.h>
#include <term.h>

namespace frontend {

namespace {

std::string capability(const char* name) {
    const char* s = tigetstr(name);
    // tigetstr gives null for an absent capability and -1 for a name that is not a string
    // capability; both become empty, so callers have one test.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

std::string with_parameter(const std::string& format, int value) {
    if (format.empty()) return {};
    // tiparm's result lies in a buffer that its next call reuses, hence the copy.
    const char* s = tiparm(format.c_str(), value);
    return s != nullptr ? std::string(s) : std::string();
}

}  // namespace

bool read_terminfo(int fd, ColourDepth depth, TerminfoEntry& entry, std::string& error) {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        error = "--display terminal: TERM is not set, so the terminal's type is not known";
        return false;
    }
    int status = 0;
    // With a status pointer setupterm returns an error; with null it would print a message and
    // exit the process.
    if (setupterm(term, fd, &status) != OK) {
        error = std::string("--display terminal: the terminal type '") + term + "' (TERM) is not in the terminfo database";
        return false;
    }
    const std::string cup = capability("cup");
    const std::string clear = capability("clear");
    if (cup.empty() || clear.empty()) {
        error = std::string("--display terminal: a terminal of type '") + term + "' cannot place the cursor";
        return false;
    }
    TerminalControls& c = entry.controls;
    c = ansi_controls(depth);  // what the entry does not have stays ANSI
    c.clear = clear;
    if (const std::string s = capability("sgr0"); !s.empty()) c.attributes_off = s;
    if (const std::string s = capability("smul"); !s.empty()) c.underline_on = s;
    if (const std::string s = capability("civis"); !s.empty()) c.cursor_hidden = s;
    if (const std::string s = capability("cnorm"); !s.empty()) c.cursor_shown = s;
    // Held by value because the lambda outlives this call.
    c.move = [cup](int row, int column) {
        const char* s = tiparm(cup.c_str(), row, column);
        return s != nullptr ? std::string(s) : std::string();
    };
    const std::string setaf = capability("setaf"), setab = capability("setab");
    // Otherwise both pen tables stay as ansi_controls made them, never half replaced.
    if (!setaf.empty() && !setab.empty() && tigetnum("colors") >= 256) {
        for (int i = 0; i < 256; ++i) {
            c.foreground_256[i] = with_parameter(setaf, i);
            c.background_256[i] = with_parameter(setab, i);
        }
    }
    // The cursor's shape, where the entry has the (extended) capability.
    const std::string style = capability("Ss");
    // Assigned even when empty: without Ss the ANSI shapes are dropped, which marks the shape as
    // unchangeable.
    c.cursor_block = with_parameter(style, 1);
    c.cursor_underline = with_parameter(style, 3);
    if (!style.empty()) entry.reset_cursor_style = capability("Se");
    entry.enter_screen = capability("smcup");
    entry.leave_screen = capability("rmcup");
    // A missing number comes back negative, so the default 80 x 24 stays.
    if (const int n = tigetnum("cols"); n > 0) entry.width = n;
    if (const int n = tigetnum("lines"); n > 0) entry.height = n;
    return true;
}

}  // namespace frontend
