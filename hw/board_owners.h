// Kernel drivers that would fight the program for the board's registers:
// a DRM graphics driver, a framebuffer device, a framebuffer console.
// The kernel's VGA text console is no owner: it only draws while its
// virtual terminal is in text mode, and the platform quiets it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hw {

// One message per owner found under `root` (normally "/"), each saying
// what owns the board and which boot options free it.
std::vector<std::string> find_board_owners(const std::filesystem::path& root);

}  // namespace hw
