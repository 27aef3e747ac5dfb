// The status screen's EEPROM access, bit by bit through SR08 of a KT chip
// with the board's serial EEPROM wired to it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "board/board_config.h"
#include "chip/eeprom.h"
#include "chip/kt_chip.h"
#include "driver/menu/status_screen.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

// Only the chip's ports: all the EEPROM access needs.
class ChipPorts : public Platform {
public:
    // The model must name an existing preset, because the lookup result is dereferenced unchecked.
    // The session is reset since the EEPROM routines leave their results in it, and one test's
    // bytes must not reach the next.
    explicit ChipPorts(const char* model, bool eeprom_fitted = true)
        : board_(*sim::find_preset(model)), chip_(board_, clock_), eeprom_(eeprom_fitted) {
        // Done in the body because eeprom_ is declared after chip_ and does not exist yet while
        // the chip is being constructed.
        chip_.attach_eeprom(&eeprom_);
        session = TestSession{};
    }

    sim::SerialEeprom& eeprom() { return eeprom_; }
    std::vector<uint8_t> sr08_writes;

    uint8_t port_in(uint16_t port) override { return chip_.io_read(port); }
    // Remembers the last index sent to 3C4h, so that a data write to 3C5h can be recognised as
    // going to SR08. The value is logged as the caller sent it, before the chip acts on it.
    void port_out(uint16_t port, uint8_t value) override {
        if (port == 0x3C5 && index_ == 0x08) sr08_writes.push_back(value);
        if (port == 0x3C4) index_ = value;
        chip_.io_write(port, value);
    }
    // The low byte goes to the port and the high byte to the next one: 2008h to 3C4h selects SR08
    // and then writes 20h to it. Going through port_out keeps such writes in the log as well.
    void port_out_word(uint16_t port, uint16_t value) override {
        port_out(port, static_cast<uint8_t>(value));
        port_out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
    }

    // Throwing makes an unexpected platform call fail the test at once. Because it never returns,
    // the overrides with a result need no return statement.
    [[noreturn]] static void unused() { throw std::logic_error("not used by the EEPROM access"); }
    uint8_t peek_byte(uint16_t, uint16_t) override { unused(); }
    void poke_byte(uint16_t, uint16_t, uint8_t) override { unused(); }
    uint16_t peek_word(uint16_t, uint16_t) override { unused(); }
    void poke_word(uint16_t, uint16_t, uint16_t) override { unused(); }
    uint16_t alloc_conventional(uint32_t) override { unused(); }
    void bios_video(REGS&) override { unused(); }
    void bios_keyboard(REGS&) override { unused(); }
    void mouse_call(REGS&) override { unused(); }
    bool key_pending() override { unused(); }
    int read_key() override { unused(); }
    uint32_t time_seconds() override { unused(); }
    uint32_t time_ms() override { unused(); }
    void local_time_text(char[25]) override { unused(); }
    void console_write(const char*, size_t) override { unused(); }
    std::FILE* open_file(const char*, const char*) override { unused(); }
    int rename_file(const char*, const char*) override { unused(); }
    int replace_file(const char*, const char*) override { unused(); }
    int remove_file(const char*) override { unused(); }
    void operator_wait(const char*, const char*) override { unused(); }

private:
    // Members are constructed in declaration order: the chip takes the clock and the board, so
    // both must stay above it.
    sim::VirtualClock clock_;
    sim::BoardConfig board_;
    sim::KtChip chip_;
    sim::SerialEeprom eeprom_;
    ScopedPlatform installed_{*this};
    uint8_t index_ = 0;
};

TEST(EepromAccess, WordZeroWrittenReadsBack) {
    ChipPorts pc("KT-50X");
    // The routine takes no platform argument; it reaches these ports through the ScopedPlatform
    // member of pc.
    eeprom_write_word0(0x12, 0x34);
    EXPECT_EQ(pc.eeprom().peek_word(0), 0x1234);
    EXPECT_EQ(pc.eeprom().peek_word(1), 0xFFFF) << "only word 0";
    uint8_t high = 0, low = 0;
    eeprom_read_word0(high, low);
    EXPECT_EQ(high, 0x12);
    EXPECT_EQ(low, 0x34);
    // A read hands the bytes to the caller and also leaves them in the session.
    EXPECT_EQ(session.eeprom_high, 0x12);
    EXPECT_EQ(session.eeprom_low, 0x34);
}

// A fresh part reads FFFFh, which does not match the signature. Writing the signature, high byte
// first, is enough to make the part count as present.
TEST(EepromAccess, PresentOnlyWhenTheSignatureComesBack) {
    ChipPorts pc("KT-302");
    EXPECT_EQ(eeprom_present(), 0) << "erased part";
    eeprom_write_word0(EEPROM_SIGNATURE >> 8, EEPROM_SIGNATURE & 0xFF);
    EXPECT_EQ(eeprom_present(), 1);
}

// With no part fitted the written signature goes nowhere, and the read gives FFh for both bytes.
TEST(EepromAccess, AbsentEepromReadsAllOnes) {
    ChipPorts pc("KT-50X", false);
    eeprom_write_word0(EEPROM_SIGNATURE >> 8, EEPROM_SIGNATURE & 0xFF);
    EXPECT_EQ(eeprom_present(), 0);
    EXPECT_EQ(session.eeprom_high, 0xFF);
    EXPECT_EQ(session.eeprom_low, 0xFF);
}

class EepromBit6 : public ::testing::TestWithParam<uint8_t> {};

TEST_P(EepromBit6, EveryWriteCarriesItAndSr08EndsHoldingOnlyIt) {
    const uint8_t before = GetParam();
    ChipPorts pc("KT-50X");
    reg_write(0x3C4, 0x06, 0x12);
    reg_write(0x3C4, 0x08, before);
    // Drops the setup write of SR08 above, so the log holds only what the EEPROM routine sends.
    pc.sr08_writes.clear();
    eeprom_write_word0(0x4B, 0x54);
    ASSERT_FALSE(pc.sr08_writes.empty());
    // Bit 6 has to survive in each intermediate value too, not just in the final one.
    for (uint8_t v : pc.sr08_writes) ASSERT_EQ(v & 0x40, before & 0x40);
    EXPECT_EQ(pc.sr08_writes.back(), before & 0x40);
    // Bit 7 is left out of the comparison; the other bits must be back to 0.
    EXPECT_EQ(reg_read(0x3C4, 0x08) & 0x7F, before & 0x40);
    // Eight writes of each value, the first ones switching the port on.
    EXPECT_EQ(pc.sr08_writes.size() % 8, 0u);
    EXPECT_EQ(pc.sr08_writes[0], (before & 0x40) | 0x20);
    EXPECT_EQ(pc.sr08_writes[7], (before & 0x40) | 0x20);
    // Index 8 opens the second group of eight. With 7Fh before, bit 6 is set, so the first group
    // is 40h | 20h = 60h and this one 40h | 32h = 72h.
    EXPECT_EQ(pc.sr08_writes[8], (before & 0x40) | 0x32);
}

// 00h and 40h test bit 6 alone; 3Fh and 7Fh set the six bits below it as well, so a leftover of
// the old value would show in the final write.
INSTANTIATE_TEST_SUITE_P(Before, EepromBit6, ::testing::Values(0x00, 0x40, 0x7F, 0x3F));

}  // namespace
