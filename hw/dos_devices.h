// The DOS character devices COM1-COM4 and LPT1-LPT3, which the program
// opens for writing like files, mapped to host paths.
#pragma once

#include <array>
#include <string>

namespace hw {

struct DosDevicePaths {
    std::array<std::string, 4> com = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};
    std::array<std::string, 3> lpt = {"/dev/lp0", "/dev/lp1", "/dev/lp2"};
};

// The host path for `name` when it names a device ("COM1", "lpt2:",
// letter case ignored), else `name` itself.
std::string host_path_for(const std::string& name, const DosDevicePaths& paths);

}  // namespace hw
