// One run of the program on the machine's own graphics board: the start-up
// checks, the platform, the safety nets that give the video mode and the
// terminal back at every end.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "bios_emulator.h"
#include "platform/device_paths.h"
#include "host/output_loss.h"
#include "platform/platform.h"

namespace hw {

struct HwOptions {
    DevicePaths devices;  // host files behind COM1-COM4 and LPT1-LPT3
    BiosCallLimits bios_limits;
    // Told of output the host does not take (files, standard output).
    OutputLoss* output_loss = nullptr;
};

// Checks that the board can be driven (root, raw ports, /dev/mem, no
// kernel driver owning it), builds the platform and calls `program` with
// it; the caller installs it and runs the program. Returns the program's
// status, or 3 after a message on stderr when the machine cannot be used
// or the run ended abnormally.
int run_on_hardware(const HwOptions& options, const std::function<int(Platform&)>& program);

}  // namespace hw
