// The write/read/compare engine of the register tests: writes every value
// 0-255 into one register, reads each back, and leaves a report of the bit
// faults of the failing values in the ErrorReport lines.
#pragma once

#include <cstdint>

#include "diag/registers/bit_fault.h"

// Tests one register. `index_port` 0: a register without index (`index`
// unused). `mask`: the bits under test. `strict` 1 compares the whole byte
// read, 0 only the bits of the mask. Restores the register; returns 0 pass,
// 1 fail.
uint8_t run_register_test(uint16_t index_port, uint8_t index, uint16_t write_port, uint16_t read_port,
                          uint8_t mask, uint8_t strict);

// Counts one failing value, adds it to `record` and rewrites the report
// from the first line. `value_written`: the loop value before masking.
void report_register_fault(uint16_t index_port, uint8_t index, uint16_t read_port, uint8_t value_read,
                           uint8_t expected, uint8_t value_written, BitFaultRecord& record);

// Sequencer registers a write to which must wait for blanking on the
// KT-303: the clocking mode and the clock numerator/denominator registers.
bool needs_blank_sync(uint8_t index);

// Write 00h to 3C6h and read it four times: the next access to 3C6h
// reaches the hidden PEL mask register.
void hidden_dac_access();
