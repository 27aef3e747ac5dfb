// The last line of defence of the raw-hardware platform: on SIGINT,
// SIGTERM, SIGHUP, SIGQUIT and on a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) it sets the start-up video mode through an emulator of
// its own, gives the virtual terminal and the terminal back, and ends the
// program: status 3 for an interruption, the signal itself for a crash.
#pragma once

#include <cstdint>
#include <memory>

#include "bios_emulator.h"

namespace hw {

class QuietConsole;
class RawTerminal;

class EmergencyRestore {
public:
    EmergencyRestore(RealModeMemory& memory, PortIo& ports, uint8_t startup_mode, const RawTerminal& terminal,
                     const QuietConsole& console);
    ~EmergencyRestore();
    EmergencyRestore(const EmergencyRestore&) = delete;
    EmergencyRestore& operator=(const EmergencyRestore&) = delete;

    // Start-up mode, virtual terminal, terminal. Never throws.
    void restore_now() noexcept;

private:
    static void on_signal(int signal);

    std::unique_ptr<BiosEmulator> rescue_;
    uint8_t startup_mode_;
    const RawTerminal& terminal_;
    const QuietConsole& console_;
};

}  // namespace hw
