/*
 * Looks a name up among the configured COM and LPT devices and hands back any other name
 * unchanged.
 */
#include "dos_devices.h"

#include <cctype>

namespace hw {

namespace {

// `prefix` must be upper case, since only the name is folded; `index` is set only on a match.
bool names_device(const std::string& name, const char* prefix, size_t count, size_t& index) {
    std::string n = name;
    if (!n.empty() && n.back() == ':') n.pop_back();
    if (n.size() != 4) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (std::toupper(static_cast<unsigned char>(n[i])) != prefix[i]) return false;
    }
    // With three LPT paths, "LPT3" gives index 2 and "LPT4" is refused.
    if (n[3] < '1' || n[3] >= static_cast<char>('1' + count)) return false;
    index = static_cast<size_t>(n[3] - '1');
    return true;
}

}  // namespace

std::string host_path_for(const std::string& name, const DosDevicePaths& paths) {
    size_t index = 0;
    if (names_device(name, "COM", paths.com.size(), index)) return paths.com[index];
    if (names_device(name, "LPT", paths.lpt.size(), index)) return paths.lpt[index];
    return name;
}

}  // namespace hw
