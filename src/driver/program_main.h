// The program's entry: the start-up order, then one of four run modes.
#pragma once

// argv[0] is the program name, the rest the command-line words. Returns
// the exit status: 0 normal end, 3 after a command-line error or an
// operator abort (the platform's OperatorGone included). Uses the platform
// installed by the caller.
int program_main(int argc, const char* const* argv);
