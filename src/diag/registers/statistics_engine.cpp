/*
 * Sweeps registers with 256 values and gathers bit statistics, reporting once per register rather
 * than once per bad value. The table run selects each row that applies to the family, sweeps its
 * data port, and on a mismatch reports and shows the result before going on. It stops early when
 * the index port fails or the error limit is reached, and puts the index back either way.
 */
#include "diag/registers/statistics_engine.h"

#include "diag/failure_count.h"
#include "diag/registers/present_failure.h"
#include "diag/registers/report_writer.h"
#include "platform/platform.h"
#include "session/session.h"

// The caller must have selected the register; this only touches the two ports it is given.
BitStatistics run_bit_statistics(uint16_t read_port, uint16_t write_port, uint8_t mask, uint8_t strict) {
    BitStatistics statistics;
    const uint8_t saved = port_in(read_port);
    for (int v = 0; v < 256; ++v) {
        const uint8_t written = static_cast<uint8_t>(v & mask);
        port_out(write_port, written);
        uint8_t read = port_in(read_port);
        if (strict == 0) read = static_cast<uint8_t>(read & mask);
        record_statistics_value(statistics, written, read);
    }
    port_out(write_port, saved);
    return statistics;
}

void report_bit_statistics(uint16_t read_port, uint16_t index_port, int index, const BitStatistics& statistics) {
    if (statistics.mismatches == 0) return;
    count_failure(FailureKind::RegisterCompare);

    const TimeStamp stamp;
    ReportWriter report(session.error_report);
    report.line("\n*** REGISTER WRITE/READ/COMPARE ERROR   %24.24s ***\n", stamp.text);
    report.line("\n    Test failed on:  %s\n", session.current_test_name);
    report.line("\n    Read Port: %xh", read_port);
    // -1 marks a register without index, since 0 is a real index.
    if (index != -1) {
        report.line("\n    Index Port: %xh", index_port);
        report.line("\n    Index: %xh", index);
    }
    // A lone mismatch is shown by its two values; from the second on, the lines for the single
    // bits take over.
    if (statistics.mismatches == 1) {
        report.line("\n    Write Value: %xh", statistics.last_written);
        report.line("\n    Read Value: %xh", statistics.last_read);
    } else {
        for (int bit = 0; bit < 16; ++bit)
            if (const char* format = statistics_bit_line(statistics, bit)) report.line(format, bit);
    }
    report.end();  // these lines carry their newline in front
}

void run_extended_register_table(uint16_t family_bit, uint16_t index_port, const ExtRegEntry* rows,
                                 size_t row_count) {
    const uint16_t data_port = static_cast<uint16_t>(index_port + 1);
    const uint8_t saved_index = port_in(index_port);
    for (size_t r = 0; r < row_count; ++r) {
        const ExtRegEntry& row = rows[r];
        if ((row.families & family_bit) == 0) continue;
        port_out(index_port, row.index);
        const uint8_t read_back = port_in(index_port);
        if (read_back != row.index) {
            BitStatistics index_fault;
            index_fault.mismatches = 1;
            index_fault.last_written = row.index;
            index_fault.last_read = read_back;
            // If row 10h reads back 00h, the report names the index port as the read port, with
            // 10h written and 00h read.
            report_bit_statistics(index_port, 0, -1, index_fault);
            // The result is not needed: the other rows go through the same index port, so the run
            // ends here anyway.
            present_failure_now();
            break;
        }
        const BitStatistics statistics = run_bit_statistics(data_port, data_port, row.mask, 1);
        if (statistics.mismatches != 0) {
            report_bit_statistics(data_port, index_port, row.index, statistics);
            if (present_failure_now()) break;
        }
    }
    port_out(index_port, saved_index);
}
