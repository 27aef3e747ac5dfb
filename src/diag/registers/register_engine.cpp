/*
 * Tests one register by writing masked values, reading each back and restoring the original. The
 * index port is checked first, and that check also leaves the register selected for the run. Each
 * mismatch is added to a record of bit faults and the report is rewritten from it, so the last
 * report covers the failures so far. The session flag hidden_dac_mode makes the same loop reach
 * the hidden register behind the PEL mask port.
 */
#include "diag/registers/register_engine.h"

#include "diag/failure_count.h"
#include "diag/registers/blanking_wait.h"
#include "diag/registers/report_writer.h"
#include "platform/platform.h"
#include "platform/vga_ports.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/register_map.h"

namespace {

constexpr uint16_t SEQ_INDEX = port::SEQ_INDEX;
constexpr uint8_t KT303_CHIP_ID = 0x36;
constexpr uint16_t PEL_MASK_PORT = port::PEL_MASK;

bool is_sr16(uint16_t index_port, uint8_t index) { return index_port == SEQ_INDEX && index == sr::SR16; }

// Fails the test on an index port that does not keep the index written.
uint8_t check_index_port(uint16_t index_port, uint8_t index) {
    const uint8_t saved_index = port_in(index_port);
    port_out(index_port, index);
    const uint8_t read_back = port_in(index_port);
    // On a match the index stays selected; the data port accesses of the run depend on that, as
    // they do not set it again.
    if (read_back == index) return 0;
    BitFaultRecord record;
    // Index port 0 makes the report treat the index port itself as the register read; expected and
    // written are equal, so no reserved-bit line can appear.
    report_register_fault(0, 0, index_port, read_back, index, index, record);
    port_out(index_port, saved_index);
    return 1;
}

}  // namespace

bool needs_blank_sync(uint8_t index) {
    switch (index) {
    case 0x01: case 0x0B: case 0x0C: case 0x0D: case 0x0E:
    case 0x1B: case 0x1C: case 0x1D: case 0x1E: case 0x1F:
        return true;
    default:
        return false;
    }
}

void hidden_dac_access() {
    port_out(PEL_MASK_PORT, 0x00);
    for (int i = 0; i < 4; ++i) (void)port_in(PEL_MASK_PORT);
}

uint8_t run_register_test(uint16_t index_port, uint8_t index, uint16_t write_port, uint16_t read_port,
                          uint8_t mask, uint8_t strict) {
    BitFaultRecord record;
    if (index_port != 0 && check_index_port(index_port, index) != 0) return 1;

    const bool hidden = session.hidden_dac_mode != 0;
    if (hidden) hidden_dac_access();
    const uint8_t saved = port_in(read_port);

    // The chip ID is asked once per register: it cannot change mid-test.
    const bool blank_sync = index_port == SEQ_INDEX && needs_blank_sync(index) && bios_chip_id() == KT303_CHIP_ID;
    const bool sr16 = is_sr16(index_port, index);
    const int last_value = hidden ? 0xC5 : 0xFF;  // the hidden register is tested up to C5h

    for (int v = 0; v <= last_value; ++v) {
        uint8_t expected = static_cast<uint8_t>(v & mask);
        // Only the low half of SR16 is tested; the high half keeps its saved bits. With saved A5h
        // and mask 0Fh, v = 13h gives A3h.
        if (sr16) expected = static_cast<uint8_t>((expected & 0x0F) | (saved & 0xF0));
        if (hidden) hidden_dac_access();
        if (blank_sync) {
            const BlankingWait outcome = wait_blanking_end();
            if (outcome != BlankingWait::Ended) {
                // Without blanking the clock registers cannot be written
                // safely: the register is put back and the test ends.
                port_out(write_port, saved);
                report_blanking_fault(outcome, index_port, index, write_port);
                return 1;
            }
        }
        port_out(write_port, expected);
        // One access uses up the sequence, so the read needs its own.
        if (hidden) hidden_dac_access();
        uint8_t read = port_in(read_port);
        if (strict == 0) {
            read = static_cast<uint8_t>(read & mask);
            // A mask of 0Fh has removed the upper half, so the saved bits go back in to match
            // expected.
            if (sr16) read = static_cast<uint8_t>(read | (saved & 0xF0));
        }
        if (read != expected) {
            if (hidden) hidden_dac_access();
            // The original goes back before the report; the loop then continues with the next
            // value.
            port_out(write_port, saved);
            report_register_fault(index_port, index, read_port, read, expected, static_cast<uint8_t>(v), record);
            // hidden_dac_access left 00h in the ordinary PEL mask, which this write replaces.
            if (hidden) port_out(PEL_MASK_PORT, 0xFF);
        }
    }

    if (hidden) hidden_dac_access();
    port_out(write_port, saved);
    if (hidden) port_out(PEL_MASK_PORT, 0xFF);
    return no_failure_recorded(record) ? 0 : 1;
}

void report_register_fault(uint16_t index_port, uint8_t index, uint16_t read_port, uint8_t value_read,
                           uint8_t expected, uint8_t value_written, BitFaultRecord& record) {
    count_failure(FailureKind::RegisterCompare);
    // Has to be asked before this value is recorded, or the first failure would look like a later
    // one.
    const bool first_failure = no_failure_recorded(record);
    record_failing_value(record, expected, value_read);

    ReportWriter report(session.error_report);
    report_head(report, "REGISTER WRITE/READ/COMPARE ERROR", "\n\n");
    if (index_port != 0)
        report.line("    Read register: %3.3XH   Index register: %3.3XH loaded with %2.2XH\n", read_port, index_port,
                    index);
    else
        report.line("    Read register: %3.3XH\n", read_port);
    if (first_failure) {
        report.line("    Value read: %2.2XH       Expected: %2.2XH\n", value_read, expected);
    } else {
        for (int bit = 0; bit < 8; ++bit)
            if (const char* format = bit_fault_line(record, bit)) report.line(format, bit);
    }
    // The XOR leaves the bits masked off v: v = 35h with mask 0Fh expects 05h, leaving 30h, so a
    // read of 15h adds the line.
    if ((value_read & (expected ^ value_written)) != 0)
        report.line("    One or more reserved/unused bits were set to 1 in the value read\n");
    report.finish();
}
