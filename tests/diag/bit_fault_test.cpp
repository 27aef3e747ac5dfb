// Bit-fault classification of both register engines: a register behaviour
// in (what each written value reads back as), the report lines out.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "diag/registers/bit_fault.h"

namespace {

using Register = std::function<uint8_t(uint8_t written)>;

// Runs all 256 values under mask FFh through a register model the way the
// first engine does (only failing values reach the record) and gives the
// bit lines of the last report.
std::string first_engine_lines(const Register& reg, int* failures = nullptr) {
    BitFaultRecord record;
    int failed = 0;
    for (int v = 0; v < 256; ++v) {
        const uint8_t expected = static_cast<uint8_t>(v);
        const uint8_t read = reg(expected);
        if (read != expected) {
            record_failing_value(record, expected, read);
            ++failed;
        }
    }
    if (failures) *failures = failed;
    std::string lines;
    for (int bit = 0; bit < 8; ++bit) {
        if (const char* format = bit_fault_line(record, bit)) {
            char line[81];
            std::snprintf(line, sizeof line, format, bit);
            lines += line;
        }
    }
    return lines;
}

std::string second_engine_lines(const Register& reg) {
    BitStatistics statistics;
    for (int v = 0; v < 256; ++v) record_statistics_value(statistics, uint8_t(v), reg(uint8_t(v)));
    std::string lines;
    for (int bit = 0; bit < 16; ++bit) {
        if (const char* format = statistics_bit_line(statistics, bit)) {
            char line[81];
            std::snprintf(line, sizeof line, format, bit);
            lines += line;
        }
    }
    return lines;
}

struct FaultCase {
    const char* name;
    Register reg;
    std::string first_engine;
    std::string second_engine;
};

TEST(BitFaultClassification, RegisterFaults) {
    const FaultCase cases[] = {
        {"bit 3 stuck at 0", [](uint8_t w) { return uint8_t(w & ~0x08); }, "    Bit 3 stuck low(0)\n",
         "\n    Bit 3 stucks at 0"},
        {"bit 6 stuck at 1", [](uint8_t w) { return uint8_t(w | 0x40); }, "    Bit 6 stuck high(1)\n",
         "\n    Bit 6 stucks at 1"},
        {"bit 0 inverted", [](uint8_t w) { return uint8_t(w ^ 0x01); },
         "    Bit 0 always opposite of expected value\n", "\n    Bit 0 is always opposite of expected."},
        // Every value that fails, fails in bit 2 alone: the first engine
        // only sees it wrong; the second also sees it right.
        {"bit 2 follows bit 5", [](uint8_t w) { return uint8_t((w & ~0x04) | ((w >> 3) & 0x04)); },
         "    Bit 2 always opposite of expected value\n", "\n    Bit 2 shows a random error pattern."},
        // With bit 7 failing too, bit 2 also reads right in failing values.
        {"bit 2 follows bit 5, bit 7 stuck at 0",
         [](uint8_t w) { return uint8_t(((w & ~0x04) | ((w >> 3) & 0x04)) & 0x7F); },
         "    Bit 2 influenced by other bit settings\n    Bit 7 stuck low(0)\n",
         "\n    Bit 2 shows a random error pattern.\n    Bit 7 stucks at 0"},
        {"bits 1 and 7 stuck at 0", [](uint8_t w) { return uint8_t(w & 0x7D); },
         "    Bit 1 stuck low(0)\n    Bit 7 stuck low(0)\n", "\n    Bit 1 stucks at 0\n    Bit 7 stucks at 0"},
        {"good register", [](uint8_t w) { return w; }, "", ""},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(first_engine_lines(c.reg), c.first_engine) << c.name;
        EXPECT_EQ(second_engine_lines(c.reg), c.second_engine) << c.name;
    }
}

TEST(BitFaultClassification, StuckBitFailsHalfTheValues) {
    int failures = 0;
    first_engine_lines([](uint8_t w) { return uint8_t(w & ~0x80); }, &failures);
    EXPECT_EQ(failures, 128);
}

TEST(BitFaultClassification, FirstEngineSeesOnlyFailingValues) {
    // Bit 4 drops to 0 only when bit 0 is also written 1. The values where
    // it reads 1 correctly pass and never reach the first engine's record,
    // so that engine calls it stuck; the second sees every value.
    const Register reg = [](uint8_t w) { return uint8_t((w & 0x11) == 0x11 ? w & ~0x10 : w); };
    EXPECT_EQ(first_engine_lines(reg), "    Bit 4 stuck low(0)\n");
    EXPECT_EQ(second_engine_lines(reg), "\n    Bit 4 shows a random error pattern.");
}

TEST(BitStatistics, OkZeroAlwaysCarriesTheHighByte) {
    BitStatistics statistics;
    record_statistics_value(statistics, 0xFF, 0xFF);
    EXPECT_EQ(statistics.ok_zero, 0xFF00);
    EXPECT_EQ(statistics.mismatches, 0);
}

TEST(BitStatistics, LastMismatchIsKept) {
    BitStatistics statistics;
    record_statistics_value(statistics, 0x01, 0x00);
    record_statistics_value(statistics, 0x02, 0x02);
    record_statistics_value(statistics, 0x03, 0x02);
    EXPECT_EQ(statistics.mismatches, 2);
    EXPECT_EQ(statistics.last_written, 0x03);
    EXPECT_EQ(statistics.last_read, 0x02);
}

}  // namespace
