/*
 * Routes port and memory accesses of the simulated chip to the blocks that own the registers, and
 * keeps what is derived from them up to date. The blocks share state_, which holds register values
 * after faults, so decisions here follow what a faulty board would do. A write first settles work
 * that depends on the old state, then passes the unlock and protection checks, is stored, and last
 * refreshes timing, windows or engine. The BitBLT engine is optional: where it exists, it can take
 * over CPU accesses to video memory, and its registers are reached both through ports and through
 * a memory window.
 */
#include "chip/kt_chip.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "chip/extended_registers.h"
#include "chip/family_traits.h"
#include "chip/pixel_clock.h"
#include "platform/vga_ports.h"

namespace sim {

namespace {

using ext_regs::EEPROM_DATA_OUT;
using ext_regs::LOCKED_VALUE;
using ext_regs::UNLOCK_KEY;
constexpr uint8_t UNLOCK_INDEX = ext_regs::SR_UNLOCK;
constexpr uint8_t EEPROM_INDEX = ext_regs::SR_EEPROM;
constexpr uint8_t CRTC_PROTECT_INDEX = 0x11;
constexpr uint8_t CRTC_PROTECT_BIT = 0x80;
constexpr uint8_t LAST_PROTECTED_CRTC = 0x07;
constexpr uint8_t CR07_UNPROTECTED_BITS = 0x10;  // line compare bit 8
constexpr uint8_t NOTHING = 0xFF;                // what a read of an undecoded port sees
constexpr uint8_t WIDE_TRANSPARENCY_GENERATION = 10;  // GR36/GR37 beside GR34/GR35

// Runs while board_ is being initialised, so a fault that does not fit the board throws before the
// register layout, fault tables and memory are built from it.
const BoardConfig& checked(const BoardConfig& board) {
    for (const Fault& f : board.faults) {
        std::string error;
        if (!fault_fits_board(f, board.memory_kb, error)) throw std::invalid_argument(error);
    }
    return board;
}

}  // namespace

// The register sets and other blocks are given state_, layout_ and faults_ while they are
// constructed, so these must be declared ahead of them in the class: members are initialised in
// declaration order, not in the order written here.
KtChip::KtChip(const BoardConfig& board, VirtualClock& clock)
    : board_(checked(board)),
      clock_(clock),
      layout_(build_register_layout(board_)),
      faults_(compile_faults(board_.faults)),
      seq_(state_.seq, layout_.seq, faults_.seq, faults_.seq_index),
      crtc_(state_.crtc, layout_.crtc, faults_.crtc, faults_.crtc_index),
      gc_(state_.gc, layout_.gc, faults_.gc, faults_.gc_index),
      attr_(state_, layout_, faults_),
      dac_(state_, faults_, layout_.has_hidden_pel),
      memory_(board_.memory_kb * 1024, faults_.vram_bits),
      cursor_(board_, faults_.cursor, layout_.has_extended),
      signature_(faults_.signature_stalled) {
    // These two registers belong to no indexed set, so their reset values and faults are applied
    // by hand, with the same split between raw and faulted value.
    misc_raw_ = layout_.misc_output.reset;
    feature_raw_ = layout_.feature_control.reset;
    state_.misc_output = faults_.misc_output.apply(0, misc_raw_);
    state_.feature_control = faults_.feature_control.apply(0, feature_raw_);
    // Has to follow the construction of seq_, which fills the whole sequencer array with reset
    // values. SR06 shows the lock state instead of a stored value.
    state_.seq[UNLOCK_INDEX] = unlock_register_value();
    cursor_.power_on(state_);
    const FamilyTraits& traits = family_traits(board_.family);
    // On older chips blt_ stays empty, and the register and memory paths below test it before use.
    if (traits.has_extended && traits.generation >= FIRST_BLT_GENERATION)
        blt_.emplace(memory_, faults_.blt, traits.generation >= WIDE_TRANSPARENCY_GENERATION ? 4u : 2u);
    timing_changed();
    memory_.decode(state_, layout_.has_extended);
    decode_window();
}

// ---- ports ----------------------------------------------------------------

bool KtChip::decodes_port(uint16_t port) const {
    if (port >= 0x3C0 && port <= 0x3CF) return true;
    const uint16_t base = crtc_base();
    return port == base || port == base + 1 || port == base + 6;
}

// Reads are not free of side effects: the one at base + 6 also resets the attribute controller's
// flip-flop. Inspection code that must not disturb the chip cannot go through here.
uint8_t KtChip::io_read(uint16_t port) {
    if (!decodes_port(port)) return NOTHING;
    const uint16_t base = crtc_base();
    if (port == base) return crtc_.index();
    if (port == base + 1) return crtc_.read(crtc_.index());
    if (port == base + 6) return read_input_status1();
    switch (port) {
        case port::AC_WRITE: return attr_.read_address();
        case port::AC_READ: return attr_.read_data();
        case port::MISC_OUTPUT_WRITE: return 0x10;  // input status 0: switch sense (monitor attached)
        case port::VIDEO_ENABLE: return 0x01;  // video subsystem enabled
        case port::SEQ_INDEX: return seq_.index();
        case port::SEQ_DATA: return read_sequencer();
        case port::PEL_MASK: return dac_.read_pel();
        case port::DAC_READ_INDEX: return dac_.read_state();
        case port::DAC_WRITE_INDEX: return dac_.read_write_index();
        case port::DAC_DATA: return dac_.read_data();
        case port::FEATURE_READ: return state_.feature_control;
        case port::MISC_OUTPUT_READ: return state_.misc_output;
        case port::GC_INDEX: return gc_.index();
        case port::GC_DATA: return read_graphics_register(gc_.index());
        default: return NOTHING;
    }
}

void KtChip::io_write(uint16_t port, uint8_t value) {
    if (!decodes_port(port)) return;
    // finish_signature() computes from the registers and video memory as they stand when it runs,
    // so signature work has to be settled before this write changes them.
    settle_signature();
    const uint16_t base = crtc_base();
    // Writes that can move the latched display registers or the raster
    // timing: the latch points up to now count with the old values.
    if (port == base + 1 || port == 0x3C0 || port == 0x3C2 || port == 0x3C5)
        latch_.catch_up(state_, current_timing(), clock_.now_ns());
    if (port == base) {
        crtc_.write_index(value);
        return;
    }
    if (port == base + 1) {
        write_crtc(value);
        return;
    }
    if (port == base + 6) {
        if (!faults_.feature_control.ignores_writes(0)) {
            // The whole register is replaced, so bits that are not writable become 0. The indexed
            // registers differ: they keep the old value of such bits.
            feature_raw_ = value & layout_.feature_control.writable;
            state_.feature_control = faults_.feature_control.apply(0, feature_raw_);
        }
        return;
    }
    switch (port) {
        case port::AC_WRITE: attr_.write(value); break;
        case port::MISC_OUTPUT_WRITE:
            if (!faults_.misc_output.ignores_writes(0)) {
                misc_raw_ = value & layout_.misc_output.writable;
                state_.misc_output = faults_.misc_output.apply(0, misc_raw_);
                // Bits 3-2 of this register select the pixel clock, so the cached timing no longer
                // holds.
                timing_changed();
            }
            break;
        case port::SEQ_INDEX: seq_.write_index(value); break;
        case port::SEQ_DATA: write_sequencer(value); break;
        case port::PEL_MASK:
            dac_.write_pel(value);
            timing_changed();  // the hidden PEL register's pixel format sets the clocks per pixel
            break;
        case port::DAC_READ_INDEX: dac_.write_read_index(value); break;
        case port::DAC_WRITE_INDEX: dac_.write_write_index(value); break;
        case port::DAC_DATA: dac_.write_data(value); break;
        case port::GC_INDEX: gc_.write_index(value); break;
        case port::GC_DATA: write_graphics(value); break;
        default: break;
    }
}

// A word to a port: the low byte to `port`, the high byte to `port + 1`
// (an index and its data), as for memory below.
void KtChip::io_write_word(uint16_t port, uint16_t value) {
    // The index must land before the data: 1206h written to 3C4h first selects SR06 and then gives
    // it the key 12h, which unlocks the extended registers.
    io_write(port, static_cast<uint8_t>(value & 0xFF));
    io_write(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

// Gives what SR06 reads as, which is not the byte last written: after a write of 55h it reads 0Fh.
// A fault alters this reading but not unlocked_ itself.
uint8_t KtChip::unlock_register_value() const {
    if (!layout_.has_extended) return 0x00;
    return faults_.seq.apply(UNLOCK_INDEX, unlocked_ ? UNLOCK_KEY : LOCKED_VALUE);
}

uint8_t KtChip::read_sequencer() {
    settle_signature();
    // An index such as 70h reads SR10, because the chip ignores bits 7-5 for the cursor position
    // registers.
    const uint8_t index = cursor_.register_of(seq_.index());
    if (index == UNLOCK_INDEX) return state_.seq[UNLOCK_INDEX];
    uint8_t v = seq_.read(index);
    if (index == EEPROM_INDEX && layout_.has_extended) {
        const bool data = eeprom_ ? eeprom_->data_out() : true;  // an open line is pulled up
        v = static_cast<uint8_t>((v & ~EEPROM_DATA_OUT) | (data ? EEPROM_DATA_OUT : 0));
        // A fault on the input bit acts on the level read, not on a stored value.
        const uint8_t faulted = faults_.seq.apply(EEPROM_INDEX, v);
        // Only bit 7 is taken from the faulted byte, since seq_.read() has already applied the
        // faults to the other bits. With bit 7 stuck at 0, a high data line still reads 0.
        v = static_cast<uint8_t>((v & ~EEPROM_DATA_OUT) | (faulted & EEPROM_DATA_OUT));
    }
    return v;
}

void KtChip::write_sequencer(uint8_t value) {
    // Both forms of the index are needed: the register file wants the decoded one, while the
    // cursor takes position bits 2-0 from bits 7-5 of the written one.
    const uint8_t index_written = seq_.index();
    const uint8_t index = cursor_.register_of(index_written);
    // SR06 comes before the lock test, or a locked chip could never be unlocked. Any value other
    // than the key locks it again.
    if (index == UNLOCK_INDEX) {
        if (layout_.has_extended && !faults_.seq.ignores_writes(UNLOCK_INDEX)) unlocked_ = value == UNLOCK_KEY;
        state_.seq[UNLOCK_INDEX] = unlock_register_value();
        return;
    }
    if (seq_.extended(index) && !unlocked_) return;
    // The store comes first because the cursor, the DAC's colour access and the signature control
    // below all read the new value back from state_.
    seq_.write(index, value);
    // The EEPROM gets the byte as written, without the writable mask or the faults. A write
    // refused by the lock never reaches its pins.
    if (index == EEPROM_INDEX && eeprom_) eeprom_->drive(value);
    cursor_.sequencer_written(index_written, state_);
    dac_.set_cursor_colour_access(HardwareCursor::colour_access(state_));
    if (index == SignatureGenerator::CONTROL_INDEX && seq_.present(index)) {
        signature_.control_written(state_.seq[index], value, clock_.now_ns(), current_timing());
        if (state_.seq[index] & SignatureGenerator::CLEAR) latch_signature();
    }
    sequencer_changed(index);
}

void KtChip::write_crtc(uint8_t value) {
    const uint8_t index = crtc_.index();
    if (crtc_.extended(index) && !unlocked_) return;
    // The protect bit is read after faults, so a stuck bit 7 in CR11 really locks or frees
    // CR00-CR07. CR11 lies outside the protected range, so a program can still clear the bit.
    const bool protect = (state_.crtc[CRTC_PROTECT_INDEX] & CRTC_PROTECT_BIT) && !faults_.crtc_protection_broken;
    if (protect && index <= LAST_PROTECTED_CRTC) {
        // With protection on, writing FFh to CR07 can change bit 4 alone; CR00-CR06 keep their
        // values.
        if (index == LAST_PROTECTED_CRTC) crtc_.write_bits(index, value, CR07_UNPROTECTED_BITS);
    } else {
        crtc_.write(index, value);
    }
    timing_changed();
}

void KtChip::write_graphics(uint8_t value) { write_graphics_register(gc_.index(), value); }

// Serves both the data port and the memory window, so the two follow the same lock, mask and fault
// rules.
void KtChip::write_graphics_register(uint8_t index, uint8_t value) {
    const bool engine = blt_ && (index == blt::STATUS_INDEX || BltEngine::holds(index));
    // Engine registers below 10h are also ordinary graphics registers, so the lock holds them back
    // only if the layout marks them extended. From 10h up, an engine register needs the unlock in
    // either case.
    if ((gc_.extended(index) || (engine && index >= 0x10)) && !unlocked_) return;
    // A status write is a command to the engine and returns before the register file stores
    // anything. The clock passed along is never below FREE_RUNNING_HZ, however low SR1F is set.
    if (engine && index == blt::STATUS_INDEX) {
        const uint8_t sr1f = state_.seq[pixel_clock::MCLK_INDEX];
        blt_->command(value, blt_now(), std::max(pixel_clock::mclk_hz(sr1f), pixel_clock::FREE_RUNNING_HZ));
        return;
    }
    gc_.write(index, value);
    // Registers the register file does not read back are write-only on
    // this chip; the engine still takes them.
    if (engine) {
        if (gc_.present(index)) {
            // The engine receives the stored result, with read-only bits kept and faults applied,
            // so it works with the value a program reads back.
            blt_->write_register(index, state_.gc[index]);
        } else if (!faults_.gc.ignores_writes(index)) {
            blt_->write_register(index, faults_.gc.apply(index, value));
        }
    }
    graphics_changed(index);
}

uint8_t KtChip::read_graphics_register(uint8_t index) {
    // The status is worked out for the present moment instead of being read from the register
    // file, which never receives it.
    if (blt_ && index == blt::STATUS_INDEX) return faults_.gc.apply(index, blt_->status(blt_now()));
    return gc_.read(index);
}

uint64_t KtChip::blt_now() { return clock_.now_ns(); }

int KtChip::mmio_register_at(uint32_t linear) const {
    // Returns -1 when the address is no engine register. The test against MMIO_BASE must precede
    // the subtraction below, which would wrap around for lower addresses.
    if (!blt_ || !(state_.seq[ext_regs::SR_BUS_SELECT] & ext_regs::BUS_BLT_REGISTERS_IN_MEMORY) || linear < blt::MMIO_BASE) return -1;
    return BltEngine::mmio_register(linear - blt::MMIO_BASE);
}

uint8_t KtChip::read_input_status1() {
    // After this reset the next write to 3C0h is taken as an attribute index, which is how
    // programs bring that port into a known state.
    attr_.reset_flip_flop();
    return faults_.input_status1.apply(0, status_.at(current_timing(), clock_.now_ns()));
}

// Refills the cached timing, which is why a const method may change it. The clocks come from
// register values after faults, so a faulty synthesizer register shifts the frequency; chips
// without extended registers use the fixed clocks.
void KtChip::recompute_timing() const {
    double vclk[4];
    for (int i = 0; i < 4; ++i) {
        vclk[i] = layout_.has_extended
                      ? pixel_clock::frequency_hz(state_.seq[pixel_clock::NUMERATOR_BASE + i],
                                                  state_.seq[pixel_clock::DENOMINATOR_BASE + i])
                      : pixel_clock::FIXED_HZ[i];
    }
    timing_ = compute_display_timing(state_, vclk);
    timing_dirty_ = false;
}

// Splits the 16-bit result over two registers: 1234h puts 34h in the low one and 12h in the high
// one. latch_bits() is used because it is not limited to writable bits.
void KtChip::latch_signature() {
    const uint16_t result = signature_.result();
    seq_.latch_bits(SignatureGenerator::RESULT_LOW_INDEX, static_cast<uint8_t>(result & 0xFF), 0xFF);
    seq_.latch_bits(SignatureGenerator::RESULT_HIGH_INDEX, static_cast<uint8_t>(result >> 8), 0xFF);
}

void KtChip::finish_signature() {
    signature_.finish(state_, memory_.bytes(), board_.memory_kb * 1024u);
    // Clearing START marks the run as finished for a program that polls the control register. If a
    // fault makes that register ignore writes, the bit stays as it was.
    seq_.latch_bits(SignatureGenerator::CONTROL_INDEX, 0, SignatureGenerator::START);
    latch_signature();
}

// ---- memory ---------------------------------------------------------------

void KtChip::decode_window() {
    static constexpr uint32_t BASES[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
    static constexpr uint32_t SIZES[4] = {0x20000, 0x10000, 0x8000, 0x8000};
    // Bits 3-2 choose the window: 0Eh gives map 3, B8000h up to but not including C0000h. The
    // result is cached, so it must be worked out again whenever this register changes.
    const unsigned map = (state_.gc[GR_MEMORY_MAP] >> 2) & 3;
    window_base_ = BASES[map];
    window_end_ = BASES[map] + SIZES[map];
}

uint8_t KtChip::mem_read_routed(uint32_t linear) {
    // The engine's register window is tried before the video memory window, which may cover the
    // same addresses. The comparison spares lower addresses the call.
    if (const int index = linear >= blt::MMIO_BASE ? mmio_register_at(linear) : -1; index >= 0) return read_graphics_register(static_cast<uint8_t>(index));
    if (!decodes_memory(linear)) return NOTHING;
    if (blt_) {
        // The engine is brought up to the present first, since whether it supplies this read
        // depends on how far it has got.
        blt_->advance(blt_now());
        if (blt_->gives_cpu_reads()) return blt_->cpu_read();
    }
    return memory_.read(linear - window_base_);
}

void KtChip::mem_write_routed(uint32_t linear, uint8_t value) {
    // The register window lies in the text buffer, above the A000h window.
    if (const int index = linear >= blt::MMIO_BASE ? mmio_register_at(linear) : -1; index >= 0) {
        write_graphics_register(static_cast<uint8_t>(index), value);
        return;
    }
    if (!decodes_memory(linear)) return;
    // As with port writes, signature work is settled while video memory still holds the old bytes.
    settle_signature();
    if (blt_) {
        blt_->advance(blt_now());
        // While the engine is taking CPU data, the byte goes to it whatever the address inside the
        // window, and memory is not written directly.
        if (blt_->takes_cpu_writes()) {
            blt_->cpu_write(value);
            return;
        }
    }
    memory_.write(linear - window_base_, value);
}

// Looks without touching: the engine is not advanced and hands over no data. The status register
// gives FFh, because it has no stored value to show.
uint8_t KtChip::peek_memory(uint32_t linear) const {
    if (const int index = mmio_register_at(linear); index >= 0)
        return index == blt::STATUS_INDEX ? NOTHING : state_.gc[index];
    if (!decodes_memory(linear)) return NOTHING;
    return memory_.peek(linear - window_base_);
}

}  // namespace sim
