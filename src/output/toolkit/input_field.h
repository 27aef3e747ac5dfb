// A one-line entry field. Its characters go to columns column + 1 to
// column + width - 1 of `row` (1-based; the caller draws the brackets at
// column and column + width), so it holds width - 1 characters and
// `buffer` needs width bytes.
#pragma once

// With have_key 0 the first key handled is `first_key`; every other key
// comes from wait_step_key. Esc, or Enter with nothing typed, gives 0;
// Enter otherwise terminates the buffer and gives the column after the
// last character.
int input_field(char* buffer, int row, int column, int width, int first_key, int have_key);
