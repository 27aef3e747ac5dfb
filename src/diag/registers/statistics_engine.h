// The second register engine: all 256 values of one register gathered into
// bit statistics, and the walk over the extended graphics controller table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "diag/registers/bit_fault.h"
#include "diag/registers/extended_tables.h"

// Writes every value (masked) to `write_port`, reads `read_port` back and
// gathers the statistics; `strict` 0 compares only the masked bits.
// Restores the register.
BitStatistics run_bit_statistics(uint16_t read_port, uint16_t write_port, uint8_t mask, uint8_t strict);

// One report for one register, or nothing when `statistics` holds no
// mismatch. `index` -1: the register has no index (`index_port` unused).
void report_bit_statistics(uint16_t read_port, uint16_t index_port, int index, const BitStatistics& statistics);

// Tests every row of `rows` whose families contain `family_bit`, at
// `index_port` and its data port; each failing register is shown at once.
// An index port that does not keep an index ends the walk.
void run_extended_register_table(uint16_t family_bit, uint16_t index_port, const ExtRegEntry* rows,
                                 size_t row_count);
