// Scripted operator input for a run without an operator (--keys): keys,
// lock toggles, mouse moves and clicks, and pauses in virtual time.
//
// A script is words separated by blanks, tabs or newlines:
//   Enter Esc Tab Space Backspace Up Down Left Right Home End PgUp PgDn
//   Ins Del F1..F12          named keys (letter case ignored)
//   x  7  /                  one printable character types that character
//   "text"                   types each character (\" and \\ inside)
//   Alt+X Ctrl+X Shift+X     X a key name or a character (Alt+F, Shift+Tab)
//   NumLock CapsLock ScrollLock   toggle that lock in the shift flags
//   LeftClick RightClick     click where the pointer is, or
//   LeftClick@ROW,COL        on a text cell (1-based, as the screen counts)
//   LeftClick@X,Ypx          at driver coordinates (8 per text cell)
//   MouseMove@ROW,COL  MouseMove@X,Ypx   move the pointer
//   Wait:500ms  Wait:3s      let virtual time pass (also Pause:)
//   WORD*N                   the word N times (1-1000), e.g. Down*3
//   # ...                    a word starting with # comments out the rest
//                            of the line (type # itself as Shift+3)
// A whole argument "@path" reads the script from that file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_codes.h"
#include "pc/mouse_driver.h"

namespace sim {

struct ScriptEvent {
    enum class Kind : uint8_t { Key, ToggleLock, Move, Click, Pause };
    Kind kind = Kind::Key;
    KeyStroke key;              // Key
    uint8_t lock_bit = 0;       // ToggleLock: the shift-flag bit
    MouseButton button = MouseButton::Left;  // Click
    bool has_position = false;  // Move (always), Click (when @ given)
    int x = 0, y = 0;           // driver coordinates
    uint64_t pause_ns = 0;      // Pause
    std::string word;           // the word it came from, for messages

    // Keys and clicks are what a wait consumes; the rest happens on the way.
    bool is_input() const { return kind == Kind::Key || kind == Kind::Click; }
};

struct KeyScript {
    std::vector<ScriptEvent> events;
    bool empty() const { return events.empty(); }
};

// Limits that keep a runaway script from eating the host's memory: the
// script as expanded (WORD*N counted N times), and the size of a script file.
constexpr size_t MAX_KEY_SCRIPT_EVENTS = 1'000'000;
constexpr size_t MAX_KEY_SCRIPT_FILE_BYTES = 1 << 20;

// Parses script text. On error returns false and sets `error` to one line
// naming the bad word and what is wrong with it.
bool parse_key_script(std::string_view text, KeyScript& script, std::string& error);

// The launcher's argument: script text, or "@path" for a script file (a
// regular file of at most MAX_KEY_SCRIPT_FILE_BYTES; a leading UTF-8
// byte-order mark is skipped).
bool load_key_script(const std::string& argument, KeyScript& script, std::string& error);

}  // namespace sim
