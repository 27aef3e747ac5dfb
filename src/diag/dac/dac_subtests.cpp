#include "diag/dac/dac_subtests.h"

#include "diag/dac/dac_access.h"
#include "diag/dac/dac_error_log.h"

namespace {

constexpr int ENTRIES = 256;
constexpr uint8_t COMPONENT = 0x3F;
constexpr int SLIDING_STEPS = 18;
constexpr uint32_t TOTAL_COLORS = 0x40000;  // every 18-bit colour

uint8_t entry(int i) { return static_cast<uint8_t>(i); }

// The colour of an 18-bit value: red bits 12-17, green 6-11, blue 0-5.
DacColor color_of(uint32_t value) {
    return {static_cast<uint8_t>((value >> 12) & COMPONENT), static_cast<uint8_t>((value >> 6) & COMPONENT),
            static_cast<uint8_t>(value & COMPONENT)};
}

// Writes the colour to the entry, reads it back and logs any component
// that differs.
void write_read_compare(uint8_t index, DacColor color, const char* label) {
    set_dac_current_color(color.red, color.green, color.blue);
    write_dac(index, color.red, color.green, color.blue);
    read_dac(index);
    const DacColor read = last_dac_readback();
    if (read.red != color.red || read.green != color.green || read.blue != color.blue)
        log_dac_error(label, index, 0);
}

}  // namespace

void dac_test_all(uint8_t value) {
    // Only the run with 00h is the zeroes test; 22h and 3Fh are both "ones".
    const char* label = value == 0 ? "All Zeroes Test:" : "All Ones Test:";
    set_dac_current_color(value, value, value);
    for (int i = 0; i < ENTRIES; ++i) {
        write_dac(entry(i), value, value, value);
        if (read_dac(entry(i)) != 3 * value) log_dac_error(label, entry(i), 0);
    }
}

void dac_test_walking(uint8_t background, uint8_t walker) {
    const char* label = background == COMPONENT ? "Walking Zeroes Test:" : "Walking Ones Test:";
    const bool clear_after_read = background == 0;
    set_dac_current_color(background, background, background);
    for (int i = 0; i < ENTRIES; ++i) write_dac(entry(i), background, background, background);
    for (int i = 0; i < ENTRIES; ++i) {
        write_dac(entry(i), walker, walker, walker);
        for (int j = 0; j < ENTRIES; ++j) {
            const uint16_t expected = static_cast<uint16_t>(3 * (j == i ? walker : background));
            if (read_dac(entry(j)) != expected) log_dac_error(label, entry(j), entry(i));
            if (clear_after_read) write_dac(entry(j), 0, 0, 0);
        }
        write_dac(entry(i), background, background, background);
    }
}

// The pattern starts at bit 0 and doubles 17 times, so step k holds bit k
// alone: the plain run walks a single one through all 18 bits of the
// colour, the inverted run a single zero. A wider start would carry bits
// past bit 17 before the last step.
void dac_test_sliding(bool inverted) {
    const char* label = inverted ? "Sliding Ones Test:" : "Sliding Zeroes Test:";
    uint32_t pattern = SLIDING_START;
    for (int step = 0; step < SLIDING_STEPS; ++step) {
        DacColor color = color_of(pattern);
        if (inverted) color = {static_cast<uint8_t>(~color.red & COMPONENT),
                               static_cast<uint8_t>(~color.green & COMPONENT),
                               static_cast<uint8_t>(~color.blue & COMPONENT)};
        for (int i = 0; i < ENTRIES; ++i) write_read_compare(entry(i), color, label);
        pattern <<= 1;
    }
}

void dac_test_address_as_data() {
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < ENTRIES; ++j) {
            const uint8_t v = static_cast<uint8_t>((j / 63) ^ i);
            write_read_compare(entry(j), {v, v, v}, "Address as Data Test:");
        }
    }
}

void dac_test_total_color() {
    for (uint32_t n = 0; n < TOTAL_COLORS; ++n) write_read_compare(entry(static_cast<int>(n & 0xFF)), color_of(n), "Total Color Test:");
}

void run_dac_subtests() {
    dac_test_all(0x22);
    dac_test_all(0x00);
    dac_test_all(0x3F);
    dac_test_walking(0x3F, 0x00);
    dac_test_walking(0x00, 0x3F);
    dac_test_sliding(false);
    dac_test_sliding(true);
    dac_test_address_as_data();
    dac_test_total_color();
}
