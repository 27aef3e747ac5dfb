// The ends of the program. Every end unwinds to program_main through a
// ProgramExit carrying the exit status, so that files are closed and the
// caller (the launcher, or a test) gets the status back.
#pragma once

// Thrown by end_program; caught only by program_main.
struct ProgramExit {
    int status;
};

// Ends the run with `status` (0 normal, 3 abnormal).
[[noreturn]] void end_program(int status);

// The run-time's abnormal end: prints "Abnormal program termination\n" on
// the console and ends with status 3. Callers restore the video mode and
// close the files first, as their own order requires.
[[noreturn]] void abnormal_end();

// The operator's abort (Esc, right click): files closed, start-up mode
// restored, abnormal end.
[[noreturn]] void operator_abort();

// Closes the report file, the ports and the script file (those open).
void close_all_files();

// set_bios_mode(startup_mode).
void restore_video_mode();

// Restores the start-up mode, prints "Exiting <title>, <version>...",
// ends with status 0.
[[noreturn]] void exit_program();
