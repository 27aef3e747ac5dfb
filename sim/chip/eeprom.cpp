/*
 * Emulates the serial memory as a state machine driven by successive SR08 values. drive finds
 * select changes and rising clock edges; an edge shifts one bit according to the phase, and eight
 * instruction bits lead to decode_instruction, which picks the next phase. Writes and erases only
 * change the words in deselected, so an instruction takes effect when select drops, and the write
 * enable outlives the selection that set it.
 */
#include "chip/eeprom.h"

namespace sim {

namespace {
constexpr uint16_t ERASED = 0xFFFF;
constexpr unsigned INSTRUCTION_BITS = 8;  // 2-bit opcode + 6-bit address
constexpr unsigned WORD_BITS = 16;
}  // namespace

SerialEeprom::SerialEeprom(bool present) : present_(present) { words_.fill(ERASED); }

void SerialEeprom::drive(uint8_t value) {
    if (!present_) return;
    const bool port_on = (value & sr08_eeprom::PORT_ENABLE) != 0;
    const bool select = port_on && (value & sr08_eeprom::CHIP_SELECT) != 0;
    const bool clock = port_on && (value & sr08_eeprom::CLOCK) != 0;
    const bool data_in = (value & sr08_eeprom::DATA_IN) != 0;

    if (!select) {
        // Clearing the port enable counts as deselecting too, so it also completes a pending write
        // or erase.
        if (selected_) deselected();
        selected_ = false;
        // The clock level is tracked while deselected, so a clock already high when select rises
        // is not taken for an edge.
        clock_high_ = clock;
        return;
    }
    if (!selected_) {
        selected_ = true;
        phase_ = Phase::Idle;
        action_ = Action::None;
        data_out_ = true;
    }
    if (clock && !clock_high_) clock_rising(data_in);
    clock_high_ = clock;
}

bool SerialEeprom::data_out() const {
    // Undriven (no part, deselected, or taking an instruction): pulled up.
    if (!present_ || !selected_ || phase_ != Phase::ReadOut) return true;
    return data_out_;
}

void SerialEeprom::clock_rising(bool data_in) {
    switch (phase_) {
    case Phase::Idle:
        if (data_in) {  // the start bit
            phase_ = Phase::Instruction;
            shift_ = 0;
            bit_count_ = 0;
        }
        break;
    case Phase::Instruction:
        shift_ = static_cast<uint16_t>(shift_ << 1 | (data_in ? 1 : 0));
        if (++bit_count_ == INSTRUCTION_BITS) decode_instruction();
        break;
    case Phase::ReadOut:
        // The first edge after the instruction replaces the dummy 0 with bit 15. After bit 0 the
        // next word is loaded at once, and address 63 wraps to 0.
        data_out_ = (shift_ & 0x8000) != 0;
        shift_ = static_cast<uint16_t>(shift_ << 1);
        if (++bit_count_ == WORD_BITS) {  // sequential read goes on with the next word
            address_ = (address_ + 1) % WORDS;
            shift_ = words_[address_];
            bit_count_ = 0;
        }
        break;
    case Phase::DataIn:
        shift_ = static_cast<uint16_t>(shift_ << 1 | (data_in ? 1 : 0));
        if (++bit_count_ == WORD_BITS) phase_ = Phase::Pending;
        break;
    case Phase::Pending:
        break;  // clocks after a complete instruction change nothing
    }
}

void SerialEeprom::decode_instruction() {
    // For example, 85h is opcode 2 with address 5, a READ of word 5.
    const unsigned opcode = (shift_ >> 6) & 3;
    address_ = shift_ & 0x3F;
    shift_ = 0;
    bit_count_ = 0;
    switch (opcode) {
    case 2:  // READ
        phase_ = Phase::ReadOut;
        shift_ = words_[address_];
        data_out_ = false;  // the dummy bit ahead of the data
        return;
    case 1:  // WRITE
        phase_ = Phase::DataIn;
        action_ = Action::Write;
        return;
    case 3:  // ERASE
        phase_ = Phase::Pending;
        action_ = Action::Erase;
        return;
    default:
        break;
    }
    // Opcode 0 has no word address; its top two address bits choose the command, so 30h gives 3
    // and enables writing. Enable and disable act here, not at deselection.
    phase_ = Phase::Pending;
    switch (address_ >> 4) {
    case 3: write_enabled_ = true; break;
    case 0: write_enabled_ = false; break;
    case 2: action_ = Action::EraseAll; break;
    case 1:
        phase_ = Phase::DataIn;
        action_ = Action::WriteAll;
        break;
    }
}

void SerialEeprom::deselected() {
    // Dropping select before all 16 data bits have arrived leaves the phase at DataIn, so the
    // unfinished write is discarded. The write enable is tested only here, so a locked part still
    // accepts the whole instruction but stores nothing.
    if (phase_ == Phase::Pending && write_enabled_) {
        switch (action_) {
        case Action::Write: words_[address_] = shift_; break;
        case Action::WriteAll: words_.fill(shift_); break;
        case Action::Erase: words_[address_] = ERASED; break;
        case Action::EraseAll: words_.fill(ERASED); break;
        case Action::None: break;
        }
    }
    phase_ = Phase::Idle;
    action_ = Action::None;
    data_out_ = true;
}

}  // namespace sim
