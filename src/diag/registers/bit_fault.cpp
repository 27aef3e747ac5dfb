/*
 * Turns pairs of expected and read-back values into sets of bits, then names the kind of fault for
 * one bit. The two record types are independent, each with its own recorder and its own line
 * function. Recorders only OR bits in, so a record must start at zero and the order of values does
 * not affect the bit sets.
 */
#include "diag/registers/bit_fault.h"

namespace {

constexpr const char* INFLUENCED = "    Bit %d influenced by other bit settings\n";
constexpr const char* OPPOSITE = "    Bit %d always opposite of expected value\n";
constexpr const char* STUCK_LOW = "    Bit %d stuck low(0)\n";
constexpr const char* STUCK_HIGH = "    Bit %d stuck high(1)\n";

bool has(unsigned set, int bit) { return ((set >> bit) & 1u) != 0; }

}  // namespace

bool no_failure_recorded(const BitFaultRecord& record) { return record.bad_zero == 0 && record.bad_one == 0; }

void record_failing_value(BitFaultRecord& record, uint8_t expected, uint8_t read) {
    // Expected 0Fh and read 0Dh put bit 1 into bad_zero, bits 0, 2 and 3 into ok_one and bits 4 to
    // 7 into ok_zero.
    record.ok_zero |= static_cast<uint8_t>(~expected & ~read);
    record.ok_one |= static_cast<uint8_t>(expected & read);
    record.bad_zero |= static_cast<uint8_t>(expected & ~read);
    record.bad_one |= static_cast<uint8_t>(~expected & read);
}

const char* bit_fault_line(const BitFaultRecord& record, int bit) {
    const bool bad_zero = has(record.bad_zero, bit);
    const bool bad_one = has(record.bad_one, bit);
    const bool ok_zero = has(record.ok_zero, bit);
    const bool ok_one = has(record.ok_one, bit);
    if (bad_zero) {
        // A bit that also read right as 1 in some failing value follows
        // the other bits rather than being stuck.
        if (ok_one) return INFLUENCED;
        // Opposite requires the bit to be wrong in every recorded value, so a single correct 0
        // rules it out.
        if (bad_one) return ok_zero ? INFLUENCED : OPPOSITE;
        return STUCK_LOW;
    }
    // Here the bit failed only by reading 1; a correct 0 in another failing value shows that it
    // can go low.
    if (bad_one) return ok_zero ? INFLUENCED : STUCK_HIGH;
    return nullptr;
}

void record_statistics_value(BitStatistics& statistics, uint16_t written, uint16_t read) {
    statistics.bad_zero |= static_cast<uint16_t>(~read & written);
    statistics.ok_one |= static_cast<uint16_t>(read & written);
    statistics.bad_one |= static_cast<uint16_t>(read & ~written);
    statistics.ok_zero |= static_cast<uint16_t>(~(read | written));
    if (read != written) {
        ++statistics.mismatches;
        statistics.last_read = read;
        statistics.last_written = written;
    }
}

const char* statistics_bit_line(const BitStatistics& statistics, int bit) {
    const bool bad_zero = has(statistics.bad_zero, bit);
    const bool bad_one = has(statistics.bad_one, bit);
    const bool ok_zero = has(statistics.ok_zero, bit);
    const bool ok_one = has(statistics.ok_one, bit);
    // This must come first: a bit that read both right and wrong for the same written level would
    // otherwise be named opposite or stuck.
    if ((ok_one && bad_zero) || (bad_one && ok_zero)) return "\n    Bit %d shows a random error pattern.";
    if (bad_one && bad_zero) return "\n    Bit %d is always opposite of expected.";
    if (bad_one) return "\n    Bit %d stucks at 1";
    if (bad_zero) return "\n    Bit %d stucks at 0";
    return nullptr;
}
