// The input status test: input status 1 must show active display,
// horizontal and vertical retrace in four modes on four pixel clocks.
// Its report goes to the RetraceReport lines, which the caller copies.
#pragma once

#include <cstdint>

// Reads of input status 1 per sampling run.
constexpr int RETRACE_SAMPLE_READS = 30000;

// Counts of one sampling run.
struct RetraceSamples {
    uint16_t vertical = 0;    // bit 3 set
    uint16_t active = 0;      // bit 3 clear, bit 0 set
    uint16_t horizontal = 0;  // bits 3 and 0 clear
};

uint8_t test_input_status();
// Samples the status port once; on bad counts writes RetraceReport naming
// `description` and returns 1.
uint8_t sample_retrace(const char* description);
