// The platform of a real PC under Linux: the board's registers through the
// machine's I/O ports, the first megabyte through RealModeMemory, the
// board's own video BIOS under the real-mode emulator, keys from the
// controlling terminal, clocks and files from the host.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "bios_emulator.h"
#include "host/key_decoder.h"
#include "key_source.h"
#include "platform/bios_data_area.h"
#include "host/console_copy.h"
#include "host/dos_files.h"
#include "platform/platform.h"
#include "platform/read_key_split.h"
#include "host/time_text.h"
#include "port_io.h"
#include "real_mode_memory.h"

namespace hw {

struct HwPlatformOptions {
    // Host files behind COM1-COM4 and LPT1-LPT3, as on the simulated PC
    // (empty: the default, a file named after the device).
    DevicePaths devices;
    BiosCallLimits bios_limits;
    // The host copy of the console (raw code page 437 bytes); the board's
    // screen gets every byte through the BIOS teletype in any case.
    ConsoleSink console_copy;
    // Told of every write or close of a file the host does not take.
    OutputLoss* output_loss = nullptr;
    int escape_wait_ms = 30;  // how long a lone ESC waits for the rest of a sequence
};

class HwPlatform : public Platform {
public:
    HwPlatform(RealModeMemory& memory, PortIo& ports, KeySource& keys, HwPlatformOptions options);

    uint8_t port_in(uint16_t port) override;
    void port_out(uint16_t port, uint8_t value) override;
    void port_out_word(uint16_t port, uint16_t value) override;

    uint8_t peek_byte(uint16_t segment, uint16_t offset) override;
    void poke_byte(uint16_t segment, uint16_t offset, uint8_t value) override;
    uint16_t peek_word(uint16_t segment, uint16_t offset) override;
    void poke_word(uint16_t segment, uint16_t offset, uint16_t value) override;
    uint16_t alloc_conventional(uint32_t bytes) override;

    void bios_video(REGS& regs) override;
    void bios_keyboard(REGS& regs) override;
    void mouse_call(REGS& regs) override;

    bool key_pending() override;
    int read_key() override;

    uint32_t time_seconds() override;
    uint32_t time_ms() override;
    void local_time_text(char out[25]) override;

    void console_write(const char* bytes, size_t count) override;

    std::FILE* open_file(const char* name, const char* mode) override;
    int rename_file(const char* from, const char* to) override;
    int replace_file(const char* from, const char* to) override;
    void explain_open_failure(const char* name) override;
    void output_lost(const char* name, const char* reason) override;
    int remove_file(const char* name) override;
    std::FILE* open_replacement_file(const char* name, const char* target) override;
    bool lock_file(const char* name) override;
    void unlock_file(const char* name) override;

    void operator_wait(const char* wait_name, const char* context) override;

    // The video mode the BIOS data area names (0040:0049h).
    uint8_t current_mode() { return peek_byte(bda::SEGMENT, bda::VIDEO_MODE); }

private:
    // Moves whatever the terminal has into the decoder; waits up to
    // `timeout_ms` for the first byte.
    void pump_keys(int timeout_ms);
    uint16_t next_key_word();  // blocks
    uint8_t shift_flags();
    void seed_lock_flags();
    void teletype(uint8_t ch);
    // The BIOS cursor of the active page: row high byte, column low byte.
    uint16_t cursor_position();

    RealModeMemory& memory_;
    PortIo& ports_;
    KeySource& keys_;
    HwPlatformOptions options_;
    BiosEmulator bios_;
    DosFiles files_;
    KeyDecoder decoder_;
    ReadKeySplit key_split_;
    ConsoleRows rows_;
    bool input_ended_ = false;
    int64_t start_ms_ = 0;
};

// The host's local time as the seam's calendar fields.
CalendarTime calendar_time(const std::tm& local);

}  // namespace hw
