// What the signature tests show on the text screen: a captured set, a
// mismatch against the reference, a generator that did not finish.
#pragma once

#include <cstdint>

// session.signatures on the console (mode 3 set first unless current).
void show_signatures(uint16_t mode);

// One differing bit, in mode 3, with the bell; waits for a key or a click.
// Nothing is counted and nothing goes into the ErrorReport.
void report_signature_mismatch(uint16_t read, uint16_t expected, int bit, uint16_t mode);

// The generator kept SR18 bit 0 set past the limit on `bit`: one line in
// the mismatch report's frame, with the bell; waits for a key or a click.
void report_signature_stalled(int bit, uint16_t mode);

// The reference file is there but is not used: it cannot be read, or the
// chip's section (`header`) holds no 264 good numbers. In mode 3, on every
// output, with the bell; waits for a key or a click.
void report_reference_file_unusable(const char* reason);
void report_reference_section_unusable(const char* header, const char* reason);
