// The simulated PC: a 1 MB real-mode machine with the KT board in it, its
// video BIOS, the keyboard BIOS, a mouse driver, the speaker, DOS files and
// an optional monochrome adapter. It is the Bus everyone reaches the
// hardware through, and it charges the virtual clock for every access
// (sim/pc/bus_costs.h).
//
// Address decoding, in the order a bus cycle is claimed:
//   ports  42h, 43h, 61h      timer channel 2 and speaker gate
//          the chip's ports   3B0h-3DFh as misc output bit 0 selects
//          3B0h-3BBh          the monochrome adapter, when fitted
//          anything else      nobody: reads FFh, writes are lost
//   memory A0000h-BFFFFh      the chip's window as GR06 maps it, then the
//                             monochrome adapter's B0000h-B7FFFh; open bus
//                             (FFh) elsewhere
//          C0000h-C7FFFh      the video BIOS ROM (writes ignored)
//          the rest           RAM: vectors, BIOS data area, DOS, program
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "bios/video_bios.h"
#include "board/board_config.h"
#include "chip/eeprom.h"
#include "chip/kt_chip.h"
#include "input/input_feeder.h"
#include "input/key_script.h"
#include "pc/bus.h"
#include "pc/conventional_allocator.h"
#include "pc/keyboard.h"
#include "pc/mono_adapter.h"
#include "pc/mouse_driver.h"
#include "pc/speaker.h"
#include "pc/system_memory.h"
#include "pc/virtual_clock.h"
#include "host/dos_files.h"
#include "platform/platform.h"

namespace sim {

struct MachineOptions {
    BoardConfig board;
    // Local time at power-on, seconds since 1970 (see sim/pc/calendar.h).
    // The default is a fixed moment, so that runs repeat.
    int64_t clock_start_epoch = 1797842284;  // Mon Dec 21 08:38:04 2026
    // Host files behind COM1-COM4 and LPT1-LPT3; empty: "COM1" etc. in the
    // working directory.
    DevicePaths devices;
    // Where relative file names (and device paths) point; empty: the host's
    // working directory.
    std::string current_directory;
    KeyScript keys;
    // Told of every write or close of a file the host does not take (the
    // launcher's; null: not watched). It must outlive the machine.
    OutputLoss* output_loss = nullptr;
};

class Machine : public Bus {
public:
    explicit Machine(const MachineOptions& options);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const BoardConfig& board() const { return board_; }
    VirtualClock& clock() { return clock_; }
    SystemMemory& memory() { return memory_; }
    KtChip& chip() { return chip_; }
    SerialEeprom& eeprom() { return eeprom_; }
    VideoBios& bios() { return bios_; }
    Keyboard& keyboard() { return keyboard_; }
    MouseDriver& mouse() { return mouse_; }
    Speaker& speaker() { return speaker_; }
    const DosFiles& files() const { return files_; }
    InputFeeder& input() { return input_; }

    // Bus: one bus access each (a word too: two byte accesses on the
    // device, charged once), charged to the clock.
    uint8_t io_read(uint16_t port) override;
    void io_write(uint16_t port, uint8_t value) override;
    void io_write_word(uint16_t port, uint16_t value) override;
    uint8_t mem_read(uint32_t linear) override;
    void mem_write(uint32_t linear, uint8_t value) override;
    uint16_t mem_read_word(uint32_t linear) override;
    void mem_write_word(uint32_t linear, uint16_t value) override;

    // Software interrupts, each charged for entering and leaving the
    // handler; the handler's own bus cycles are charged as they happen.
    void int10(REGS& regs);
    void int16(REGS& regs);
    void int33(REGS& regs);

    // DOS memory allocation: segment of a paragraph-aligned block, 0 when
    // conventional memory is exhausted.
    uint16_t alloc_conventional(uint32_t bytes) { return allocator_.allocate(bytes); }

private:
    static constexpr uint32_t WINDOW_BASE = 0xA0000;
    static constexpr uint32_t WINDOW_LIMIT = 0xC0000;
    static bool in_window(uint32_t linear) { return linear >= WINDOW_BASE && linear < WINDOW_LIMIT; }

    uint8_t read_byte(uint32_t linear);          // routed, not charged
    void write_byte(uint32_t linear, uint8_t v); // routed, not charged
    void charge_memory(uint32_t linear);
    uint8_t read_port(uint16_t port);            // routed, not charged
    void write_port(uint16_t port, uint8_t v);   // routed, not charged

    BoardConfig board_;
    VirtualClock clock_;
    SystemMemory memory_;
    KtChip chip_;
    SerialEeprom eeprom_;  // behind SR08; absent on some boards
    VideoBios bios_;
    Speaker speaker_;
    Keyboard keyboard_;
    MouseDriver mouse_;
    std::unique_ptr<MonoAdapter> mono_;
    DosFiles files_;
    ConventionalAllocator allocator_;
    InputFeeder input_;
};

}  // namespace sim
