// The program's switches: single letters after "/" or "-".
#pragma once

constexpr int MAX_WORD_LENGTH = 95;

// Sets the option fields of the session from the words after the program
// name (argv[0]). Returns 0 when the line is valid, 1 on a syntax error.
// A word longer than 95 characters, or a path longer than its field, is a
// syntax error: it is never cut into a different name.
int parse_command_line(int argc, const char* const* argv);
