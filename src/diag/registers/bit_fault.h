// Bit-fault analysis of the register tests: which bits of a register read
// back wrong, and what kind of fault that pattern points to.
#pragma once

#include <cstdint>

// Gathered by the first engine over the values that failed only. Each byte
// is a set of bit positions of the tested register.
struct BitFaultRecord {
    uint8_t ok_zero = 0;   // read 0, 0 expected
    uint8_t ok_one = 0;    // read 1, 1 expected
    uint8_t bad_zero = 0;  // read 0, 1 expected
    uint8_t bad_one = 0;   // read 1, 0 expected
};

// Gathered by the second engine over all 256 values, on 16-bit words (so
// `ok_zero` always carries bits 8-15).
struct BitStatistics {
    uint16_t bad_zero = 0;
    uint16_t ok_one = 0;
    uint16_t bad_one = 0;
    uint16_t ok_zero = 0;
    uint16_t mismatches = 0;    // values whose read-back differed
    uint16_t last_read = 0;     // at the last mismatch
    uint16_t last_written = 0;  // at the last mismatch
};

// True while the record holds no failing bit yet.
bool no_failure_recorded(const BitFaultRecord& record);

// Adds one failing value to the record.
void record_failing_value(BitFaultRecord& record, uint8_t expected, uint8_t read);

// The report line format for bit `bit` (one "%d"), or nullptr when the
// record says nothing about that bit.
const char* bit_fault_line(const BitFaultRecord& record, int bit);

// Adds one written value and its read-back to the statistics.
void record_statistics_value(BitStatistics& statistics, uint16_t written, uint16_t read);

// The report line format for bit `bit` (one "%d") of the second engine's
// report, or nullptr.
const char* statistics_bit_line(const BitStatistics& statistics, int bit);
