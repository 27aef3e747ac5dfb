// The KT chip as the bus sees it: its I/O ports (3B4h/3B5h/3BAh or
// 3D4h/3D5h/3DAh as misc output bit 0 selects, and 3C0h-3CFh) and the
// video memory window A0000h-BFFFFh as GR06 maps it.
//
// Extended registers (SR07 and up, CR19 and up, GR09 and up) take writes
// only while SR06 holds the unlock key 12h (SR06 then reads 12h, else 0Fh).
// They stay readable while locked. The video BIOS unlocks them to program a
// mode and leaves them unlocked. A KT-101 has none: SR06 reads 00h.
//
// The chip charges no virtual time itself; the Machine charges the bus
// costs. Input status 1 is computed from the clock's current time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "board/board_config.h"
#include "chip/attribute_controller.h"
#include "chip/blt_engine.h"
#include "chip/dac.h"
#include "chip/display_latch.h"
#include "chip/display_timing.h"
#include "chip/eeprom_pins.h"
#include "chip/hardware_cursor.h"
#include "chip/indexed_registers.h"
#include "chip/pixel_clock.h"
#include "chip/raster_status.h"
#include "chip/register_faults.h"
#include "chip/register_layout.h"
#include "chip/signature_generator.h"
#include "raster/vga_state.h"
#include "chip/video_memory.h"
#include "pc/virtual_clock.h"

namespace sim {

class KtChip {
public:
    // Throws std::invalid_argument when a fault cannot be built on this board.
    KtChip(const BoardConfig& board, VirtualClock& clock);
    KtChip(const KtChip&) = delete;
    KtChip& operator=(const KtChip&) = delete;

    bool decodes_port(uint16_t port) const;
    uint8_t io_read(uint16_t port);
    void io_write(uint16_t port, uint8_t value);
    void io_write_word(uint16_t port, uint16_t value);

    bool decodes_memory(uint32_t linear) const {
        return (linear >= window_base_ && linear < window_end_) ||
               (linear >= blt::MMIO_BASE && mmio_register_at(linear) >= 0);
    }
    uint8_t mem_read(uint32_t linear) {
        if (plain_window_access(linear, linear)) return memory_.read(linear - window_base_);
        return mem_read_routed(linear);
    }
    void mem_write(uint32_t linear, uint8_t value) {
        if (plain_window_access(linear, linear)) {
            memory_.write(linear - window_base_, value);
            return;
        }
        mem_write_routed(linear, value);
    }
    // The chip's ports and memory are 8 bits wide: a word is two byte
    // accesses, the low byte first at the lower address (the latches, read
    // and write modes act per byte). This is the one place that splits a
    // word the chip decodes; the bus charges it as one access.
    uint16_t mem_read_word(uint32_t linear) {
        const uint8_t lo = mem_read(linear);
        return static_cast<uint16_t>(lo | (mem_read(linear + 1) << 8));
    }
    void mem_write_word(uint32_t linear, uint16_t value) {
        const auto lo = static_cast<uint8_t>(value & 0xFF), hi = static_cast<uint8_t>(value >> 8);
        if (plain_window_access(linear, linear + 1)) {
            memory_.write(linear - window_base_, lo);
            memory_.write(linear + 1 - window_base_, hi);
            return;
        }
        mem_write(linear, lo);
        mem_write(linear + 1, hi);
    }
    // What a read of `linear` would return, without loading the latches.
    uint8_t peek_memory(uint32_t linear) const;

    const VgaState& state() const { return state_; }
    std::span<const uint8_t> vram() const { return memory_.bytes(); }
    DisplayTiming timing() const { return current_timing(); }
    // The start address, row scan and panning the frame shown at `now_ns` uses.
    DisplayLatches display_latches(uint64_t now_ns) const {
        return latch_.view(state_, current_timing(), now_ns);
    }
    // The first time from `now_ns` on whose frame shows what has been
    // written so far (start address, row scan, panning latched): the
    // picture an operator looks at while the program waits.
    uint64_t display_settled_ns(uint64_t now_ns) const {
        return latch_.settled_ns(state_, current_timing(), now_ns);
    }
    const BoardConfig& board() const { return board_; }
    bool unlocked() const { return unlocked_; }

    // The BitBLT engine (families 5 and up), for looking only.
    const BltEngine* blt_engine() const { return blt_ ? &*blt_ : nullptr; }

    // The EEPROM behind SR08; without one its data line reads 1.
    void attach_eeprom(EepromPins* eeprom) { eeprom_ = eeprom; }

private:
    static constexpr uint8_t GR_MEMORY_MAP = 0x06;  // GR06 bits 3-2: where the window lies

    bool color_io() const { return state_.misc_output & 0x01; }
    uint16_t crtc_base() const { return color_io() ? 0x3D4 : 0x3B4; }
    const DisplayTiming& current_timing() const {
        if (timing_dirty_) recompute_timing();
        return timing_;
    }
    void recompute_timing() const;
    void decode_window();

    uint8_t read_sequencer();
    void write_sequencer(uint8_t value);
    void write_crtc(uint8_t value);
    void write_graphics(uint8_t value);
    void write_graphics_register(uint8_t index, uint8_t value);
    uint8_t read_graphics_register(uint8_t index);
    // The engine's register window at B800h, while SR17 bit 2 opens it:
    // the register index at `linear`, or -1.
    int mmio_register_at(uint32_t linear) const;
    // Drawing's and the memory tests' common case, needing no call: bytes
    // `first` to `last` in the window below the register window, no capture
    // to finish, no transfer on.
    bool plain_window_access(uint32_t first, uint32_t last) const {
        return first >= window_base_ && last < window_end_ && last < blt::MMIO_BASE &&
               !signature_.due(clock_.now_ns()) && !(blt_ && blt_->active());
    }
    // mem_read and mem_write for every case: the register window, captures, transfers.
    uint8_t mem_read_routed(uint32_t linear);
    void mem_write_routed(uint32_t linear, uint8_t value);
    uint64_t blt_now();
    uint8_t read_input_status1();
    uint8_t unlock_register_value() const;
    // A capture whose frame is over takes the picture as it stands now.
    void settle_signature() {
        if (signature_.due(clock_.now_ns())) finish_signature();
    }
    void finish_signature();
    void latch_signature();
    void timing_changed() {
        timing_dirty_ = true;
        status_.forget();
    }
    // After a register write: the timing, the memory decode and the window
    // are worked out again only when a register they read changed, so that
    // the program's stream of bit mask and map mask writes stays cheap.
    void sequencer_changed(uint8_t index) {
        if (timing_reads_sequencer(index)) timing_changed();
        memory_.sequencer_written(state_, layout_.has_extended, index);
    }
    void graphics_changed(uint8_t index) {
        memory_.graphics_written(state_, layout_.has_extended, index);
        if (index == GR_MEMORY_MAP) decode_window();
    }
    // SR01 (dot clock, character width) and the clock synthesizer's pairs.
    static constexpr bool timing_reads_sequencer(uint8_t index) {
        return index == 0x01 || (index >= pixel_clock::NUMERATOR_BASE && index < pixel_clock::NUMERATOR_BASE + 4) ||
               (index >= pixel_clock::DENOMINATOR_BASE && index < pixel_clock::DENOMINATOR_BASE + 4);
    }

    BoardConfig board_;
    VirtualClock& clock_;
    RegisterLayout layout_;
    BoardFaults faults_;
    VgaState state_;
    IndexedRegisters seq_, crtc_, gc_;
    AttributeController attr_;
    Dac dac_;
    VideoMemory memory_;
    HardwareCursor cursor_;
    SignatureGenerator signature_;
    uint8_t misc_raw_ = 0, feature_raw_ = 0;
    bool unlocked_ = false;
    uint32_t window_base_ = 0, window_end_ = 0;  // as GR06 maps the window
    EepromPins* eeprom_ = nullptr;
    DisplayLatch latch_;
    std::optional<BltEngine> blt_;
    mutable DisplayTiming timing_;
    mutable bool timing_dirty_ = true;
    RasterStatus status_;
};

}  // namespace sim
