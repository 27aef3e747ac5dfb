// Script files (/u): one test name per line, run in file order.
#pragma once

#include <cstddef>
#include <cstdio>

constexpr size_t SCRIPT_LINE_MAX = 99;

// Reads the next line of at most SCRIPT_LINE_MAX characters into `line`
// (SCRIPT_LINE_MAX + 1 bytes), without its newline. Returns false at the
// end of the file. A longer line is read to its end and comes back as
// `usable` = false, as does a line holding a NUL byte: neither can name a
// test, and the line after it is read from its own start. A Ctrl-Z byte
// (1Ah) ends the file, as DOS text files end; a UTF-8 byte-order mark at
// its start is skipped.
bool read_script_line(std::FILE* stream, char* line, bool& usable);

// Runs the open script stream from its current position to its end.
void run_script();
