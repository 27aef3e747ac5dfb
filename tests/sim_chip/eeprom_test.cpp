// The serial EEPROM behind SR08, driven bit by bit with the SR08 values the
// program writes (each value once; the program's repetitions change nothing).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chip/eeprom.h"

namespace {

using sim::SerialEeprom;

// Writes SR08 the way the status screen does: 20h/32h to start, 33h select,
// 33h 37h for a 0, 3Bh 3Fh for a 1, 32h deselect, 32h 20h 00h to finish.
struct Sr08Driver {
    SerialEeprom& eeprom;
    std::vector<uint8_t> writes;

    void put(uint8_t v) {
        writes.push_back(v);
        eeprom.drive(v);
    }
    void begin() { put(0x20), put(0x32); }
    void select() { put(0x33); }
    void deselect() { put(0x32); }
    void end() { put(0x32), put(0x20), put(0x00); }
    void send(bool bit) { bit ? (put(0x3B), put(0x3F)) : (put(0x33), put(0x37)); }
    void send_bits(std::initializer_list<int> bits) {
        for (int b : bits) send(b != 0);
    }
    bool read_bit() {
        send(false);
        return eeprom.data_out();
    }
    uint16_t read_bits(int n) {
        uint16_t v = 0;
        for (int i = 0; i < n; ++i) v = static_cast<uint16_t>(v << 1 | (read_bit() ? 1 : 0));
        return v;
    }

    void write_enable() {
        select();
        send_bits({0, 1, 0, 0, 1, 1, 0, 0, 0, 0});
        put(0x33);
        deselect();
    }
    void write_word0(uint16_t value) {
        select();
        send_bits({0, 1, 0, 1, 0, 0, 0, 0, 0, 0});
        for (int i = 15; i >= 0; --i) send((value >> i) & 1);
        select();
        deselect();
    }
    uint16_t read_word0() {
        select();
        send_bits({0, 1, 1, 0, 0, 0, 0, 0, 0, 0});
        const uint16_t v = read_bits(16);
        select();
        deselect();
        return v;
    }
};

TEST(SerialEeprom, PowersUpErasedAndWriteProtected) {
    SerialEeprom e(true);
    Sr08Driver d{e};
    d.begin();
    EXPECT_EQ(d.read_word0(), 0xFFFF);
    d.write_word0(0x4B54);  // no write enable yet
    EXPECT_EQ(d.read_word0(), 0xFFFF);
    d.end();
    EXPECT_FALSE(e.write_enabled());
}

TEST(SerialEeprom, WordZeroWrittenAfterEnableReadsBack) {
    SerialEeprom e(true);
    Sr08Driver d{e};
    d.begin();
    d.write_enable();
    EXPECT_TRUE(e.write_enabled());
    d.write_word0(0x4B54);
    d.end();
    EXPECT_EQ(e.peek_word(0), 0x4B54);
    EXPECT_EQ(e.peek_word(1), 0xFFFF);

    d.begin();
    EXPECT_EQ(d.read_word0(), 0x4B54);
    d.end();
}

TEST(SerialEeprom, ReadShiftsOutDummyZeroThenDataMsbFirst) {
    SerialEeprom e(true);
    Sr08Driver d{e};
    d.begin();
    d.write_enable();
    d.write_word0(0x8001);
    d.select();
    d.send_bits({0, 1, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(e.data_out()) << "undriven while the address is still coming";
    d.send(false);  // last address bit
    EXPECT_FALSE(e.data_out()) << "dummy zero";
    std::vector<int> bits;
    for (int i = 0; i < 16; ++i) bits.push_back(d.read_bit());
    EXPECT_EQ(bits, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(d.read_bits(16), 0xFFFF) << "sequential read goes on with word 1";
    d.deselect();
    EXPECT_TRUE(e.data_out());
}

// Ways a write can fail to complete; each must leave word 0 as it was.
struct BrokenWrite {
    const char* name;
    int data_bits_sent;      // of 16
    bool port_enable_drops;  // SR08 bit 5 cleared in the middle
};
void PrintTo(const BrokenWrite& c, std::ostream* os) { *os << c.name; }

class SerialEepromIncompleteWrite : public ::testing::TestWithParam<BrokenWrite> {};

TEST_P(SerialEepromIncompleteWrite, LeavesWordUnchanged) {
    const BrokenWrite& c = GetParam();
    SerialEeprom e(true);
    Sr08Driver d{e};
    d.begin();
    d.write_enable();
    d.write_word0(0x1234);
    d.select();
    d.send_bits({0, 1, 0, 1, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < c.data_bits_sent; ++i) d.send(true);
    if (c.port_enable_drops) d.put(0x00);
    d.deselect();
    d.end();
    EXPECT_EQ(e.peek_word(0), 0x1234);
}

INSTANTIATE_TEST_SUITE_P(Cases, SerialEepromIncompleteWrite,
                         ::testing::Values(BrokenWrite{"deselected_after_15_bits", 15, false},
                                           BrokenWrite{"deselected_before_data", 0, false},
                                           BrokenWrite{"port_disabled_mid_word", 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SerialEeprom, ClocksWithoutPortEnableAreIgnored) {
    SerialEeprom e(true);
    Sr08Driver d{e};
    d.begin();
    d.write_enable();
    // The same pattern with bit 5 clear: chip select never reaches the part.
    for (uint8_t v : {0x13, 0x1B, 0x1F, 0x1B, 0x1F, 0x13, 0x17}) d.put(v);
    d.deselect();
    d.write_word0(0x00FF);
    d.end();
    EXPECT_EQ(e.peek_word(0), 0x00FF);
}

TEST(SerialEeprom, WriteDisableProtectsAgain) {
    SerialEeprom e(true);
    Sr08Driver d{e};
    d.begin();
    d.write_enable();
    d.select();
    d.send_bits({1, 0, 0, 0, 0, 0, 0, 0, 0});  // write disable
    d.deselect();
    d.write_word0(0x0000);
    d.end();
    EXPECT_EQ(e.peek_word(0), 0xFFFF);
}

TEST(SerialEeprom, AbsentPartNeverDrivesDataOut) {
    SerialEeprom e(false);
    Sr08Driver d{e};
    d.begin();
    d.write_enable();
    d.write_word0(0x4B54);
    EXPECT_EQ(d.read_word0(), 0xFFFF);
    d.end();
    EXPECT_TRUE(e.data_out());
}

}  // namespace
