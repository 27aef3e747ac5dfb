// The board's serial configuration EEPROM: 64 words of 16 bits behind
// SR08, spoken to bit by bit (three-wire serial protocol: chip select,
// clock, data in, data out).
//
// SR08 bits that reach it:
//   bit 5  serial port enable: while clear the EEPROM sees chip select low
//   bit 0  chip select
//   bit 2  serial clock; data in is sampled on its rising edge
//   bit 3  data in
//   bit 7  (read) data out; reads 1 while the line is not driven (pull-up)
// Bits 1, 4 and 6 belong to the chip and are ignored here.
//
// Instructions, clocked in after a start bit of 1 (zeros before it are
// ignored): 2-bit opcode and 6-bit address, most significant bit first.
//   10 aaaaaa          READ: a dummy 0, then 16 data bits, MSB first; further
//                      clocks continue with the next word
//   01 aaaaaa d15..d0  WRITE: programmed when chip select falls
//   11 aaaaaa          ERASE: word set to FFFFh when chip select falls
//   00 11xxxx          write enable       00 00xxxx  write disable
//   00 10xxxx          erase all          00 01xxxx d15..d0  write all
// The part powers up write-disabled and erased (every word FFFFh).
//
// The self-timed programming cycle is taken as finished by the time the
// next instruction starts; data out shows "ready" (1) whenever chip select
// is high and no read is shifting out.
#pragma once

#include <array>
#include <cstdint>

#include "chip/eeprom_pins.h"

namespace sim {

namespace sr08_eeprom {
constexpr uint8_t CHIP_SELECT = 0x01;
constexpr uint8_t CLOCK = 0x04;
constexpr uint8_t DATA_IN = 0x08;
constexpr uint8_t PORT_ENABLE = 0x20;
}  // namespace sr08_eeprom

class SerialEeprom : public EepromPins {
public:
    static constexpr unsigned WORDS = 64;

    // `present` false: no part fitted; data out is never driven.
    explicit SerialEeprom(bool present);

    // Every value written to SR08, in order (the pins follow it).
    void drive(uint8_t sr08) override;
    // The data-out line, read back in SR08 bit 7.
    bool data_out() const override;

    bool present() const { return present_; }
    bool write_enabled() const { return write_enabled_; }
    // The stored word, without touching the protocol state.
    uint16_t peek_word(unsigned address) const { return words_[address % WORDS]; }

private:
    enum class Phase : uint8_t {
        Idle,         // chip select high, waiting for the start bit
        Instruction,  // shifting in opcode and address
        ReadOut,      // shifting a word out
        DataIn,       // shifting in the data of WRITE or WRITE ALL
        Pending,      // instruction complete; acts (if at all) when deselected
    };
    enum class Action : uint8_t { None, Write, WriteAll, Erase, EraseAll };

    void clock_rising(bool data_in);
    void decode_instruction();
    void deselected();

    bool present_;
    std::array<uint16_t, WORDS> words_;
    bool write_enabled_ = false;

    bool selected_ = false;
    bool clock_high_ = false;
    Phase phase_ = Phase::Idle;
    Action action_ = Action::None;
    uint16_t shift_ = 0;      // bits shifted in so far, or the word shifting out
    unsigned bit_count_ = 0;  // bits shifted in or out in the current phase
    unsigned address_ = 0;
    bool data_out_ = true;
};

}  // namespace sim
