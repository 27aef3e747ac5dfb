#include "hw_session.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "board_owners.h"
#include "emergency_restore.h"
#include "hw_platform.h"
#include "physical_memory.h"
#include "host/console_copy.h"
#include "platform/exit_status.h"
#include "quiet_console.h"
#include "raw_ports.h"
#include "raw_terminal.h"

namespace hw {

namespace {

int refuse(const std::string& why) {
    std::fprintf(stderr, "kalvix: --platform hardware: %s\n", why.c_str());
    return EXIT_ABNORMAL;
}

// Holds off Ctrl-C and friends while the terminal, the virtual terminal
// and the platform are being set up, until the safety net can answer them.
class InterruptionsHeld {
public:
    InterruptionsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~InterruptionsHeld() { release(); }
    void release() {
        if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
        held_ = false;
    }

private:
    sigset_t previous_{};
    bool held_ = true;
};

}  // namespace

int run_on_hardware(const HwOptions& options, const std::function<int(Platform&)>& program) {
    if (::geteuid() != 0) {
        return refuse("needs root for raw I/O ports and /dev/mem; run it as root (for example with sudo).");
    }
    const std::vector<std::string> owners = find_board_owners("/");
    if (!owners.empty()) {
        for (const std::string& owner : owners) refuse(owner);
        return refuse("the board is not free; see above.");
    }
    if (const std::string error = enable_raw_port_access(); !error.empty()) return refuse(error);

    std::unique_ptr<PhysicalMemory> physical;
    try {
        physical = std::make_unique<PhysicalMemory>();
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    RealModeMemory memory(physical->sources());
    RawPorts ports;
    InterruptionsHeld held;
    RawTerminal terminal;
    QuietConsole console;

    HwPlatformOptions platform_options;
    platform_options.devices = options.devices;
    platform_options.bios_limits = options.bios_limits;
    // The host's terminal shows the console text in UTF-8, at once.
    ConsoleCopy console_copy(stdout, true, options.output_loss);
    platform_options.console_copy = console_copy.sink();
    platform_options.output_loss = options.output_loss;
    HwPlatform platform(memory, ports, terminal, platform_options);

    uint8_t startup_mode = 0;
    try {
        REGS r;
        r.ax = 0x0F00;
        platform.bios_video(r);
        startup_mode = r.al() & 0x7F;
    } catch (const std::exception& e) {
        return refuse(std::string("the board's video BIOS does not answer: ") + e.what());
    }

    EmergencyRestore emergency(memory, ports, startup_mode, terminal, console);
    held.release();  // a signal that came meanwhile is answered now
    int status = EXIT_ABNORMAL;
    try {
        status = program(platform);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nkalvix: abnormal program termination: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "\nkalvix: abnormal program termination\n");
    }
    // The program restores the start-up mode itself at every end it knows;
    // this covers the others without clearing a screen it left right.
    try {
        if (platform.current_mode() != startup_mode) {
            REGS r;
            r.ax = startup_mode;
            platform.bios_video(r);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kalvix: could not restore the start-up video mode: %s\n", e.what());
        status = EXIT_ABNORMAL;
    }
    // Given back while the safety net still answers signals.
    console.restore();
    terminal.restore();
    return status;
}

}  // namespace hw
