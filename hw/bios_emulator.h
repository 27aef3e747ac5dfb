// Runs the board's own real-mode interrupt code (int 10h and whatever it
// calls) under the libx86emu real-mode emulator: memory through
// RealModeMemory, ports through PortIo, within an instruction and time
// limit per call.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "port_io.h"
#include "real_mode_memory.h"

struct x86emu_s;

namespace hw {

struct BiosCallLimits {
    uint64_t max_instructions = 100'000'000;
    uint32_t max_milliseconds = 10'000;
};

// A call that did not come back: limit reached, CPU fault, halt.
class BiosCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BiosEmulator {
public:
    BiosEmulator(RealModeMemory& memory, PortIo& ports, BiosCallLimits limits = {});
    ~BiosEmulator();
    BiosEmulator(const BiosEmulator&) = delete;
    BiosEmulator& operator=(const BiosEmulator&) = delete;

    // Runs software interrupt `vector` through the interrupt vector table
    // with `regs` (ds and es included) and returns the registers and flags
    // it leaves. Throws BiosCallError.
    void interrupt(uint8_t vector, REGS& regs);

    uint64_t instructions_in_last_call() const { return instructions_; }

private:
    static int on_instruction(x86emu_s* emu);
    static int on_interrupt(x86emu_s* emu, uint8_t vector, unsigned type);
    static unsigned on_memory_or_port(x86emu_s* emu, uint32_t address, uint32_t* value, unsigned type);

    std::string describe_call() const;

    RealModeMemory& memory_;
    PortIo& ports_;
    BiosCallLimits limits_;
    x86emu_s* emu_ = nullptr;
    unsigned (*default_memio_)(x86emu_s*, uint32_t, uint32_t*, unsigned) = nullptr;

    // State of the call in progress.
    uint8_t vector_ = 0;
    uint16_t ax_in_ = 0;
    uint64_t instructions_ = 0;
    uint64_t deadline_ms_ = 0;
    std::string failure_;
};

}  // namespace hw
