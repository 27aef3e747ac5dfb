// The report of a write-protected register (CRTC CR00-CR07, attribute
// palette) that took a write anyway.
#pragma once

#include <cstdint>

// `header` is the whole first line, already formatted with its time stamp
// (or without one, where the report never carried it). Counts one
// failure and one register compare error.
void report_protect_violation(const char* header, uint16_t read_port, uint16_t index_port, uint8_t index,
                              uint8_t written, uint8_t read, uint8_t original);
