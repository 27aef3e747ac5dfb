// The reference signature file "kalvix.sig" in the current directory: one
// text section per chip model, a header line "[" model "]" and then the 33
// slots' eight signatures as "%04x " each, a line per slot.
#pragma once

constexpr const char REFERENCE_FILE_NAME[] = "kalvix.sig";

// True when the chip's section is in session.reference_table. The file is
// read once per run (until a new reference has been written): a missing
// file, a missing section or a section without 264 good numbers makes it
// not available, and the table is left as it was. A file that cannot be
// read and a damaged section are reported on the screen and the outputs.
bool load_reference_file();

// Writes the file anew with the chip's section (session.reference_table)
// at its end and every other line as it was. The new contents go to a
// temporary file created exclusively in the current directory, which then
// replaces "kalvix.sig" in one step; when anything fails the old file is
// left whole and the result is false. The file's lock is held from the
// reading to the rename, so that two runs capturing at once keep both
// sections.
bool store_reference_file();
