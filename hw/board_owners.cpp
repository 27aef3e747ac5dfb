/*
 * Searches sysfs and /dev below a given root for kernel drivers that hold the graphics board and
 * collects a message with advice for each. Three independent searches append to one list in a
 * fixed order: DRM cards, framebuffer devices, then framebuffer consoles. One driver can therefore
 * appear in several messages, and an empty list means that no search matched.
 */
#include "board_owners.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace hw {

namespace fs = std::filesystem;

namespace {

// A missing or unreadable file gives an empty string, which the callers take as "no name" or "not
// bound".
std::string first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Names in `dir` that are `prefix` and a number ("card0", not "card0-VGA-1").
std::vector<std::string> numbered_entries(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    // With an error code, a directory that does not exist yields an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) names.push_back(name);
    }
    // Directory order is unspecified, so sorting keeps the messages stable. It compares text:
    // "card10" comes before "card2".
    std::sort(names.begin(), names.end());
    return names;
}

void find_drm_drivers(const fs::path& root, std::vector<std::string>& found) {
    const fs::path drm = root / "sys/class/drm";
    for (const std::string& card : numbered_entries(drm, "card")) {
        std::error_code ec;
        // The last part of the link target names the driver: a target ending in "drivers/i915"
        // gives "i915". A card whose link cannot be read is still reported.
        const fs::path driver = fs::read_symlink(drm / card / "device/driver", ec);
        const std::string name = ec ? std::string("unknown") : driver.filename().string();
        found.push_back("the kernel graphics driver \"" + name + "\" owns the board (/sys/class/drm/" + card +
                        "). Boot with the kernel option nomodeset, or keep the driver from loading with"
                        " modprobe.blacklist=" + name + ".");
    }
}

void find_framebuffers(const fs::path& root, std::vector<std::string>& found) {
    // The set merges both listings, so an fb0 present in sysfs and in /dev gives one message.
    std::set<std::string> devices;
    for (const std::string& fb : numbered_entries(root / "sys/class/graphics", "fb")) {
        devices.insert(fb);
    }
    for (const std::string& fb : numbered_entries(root / "dev", "fb")) devices.insert(fb);
    for (const std::string& fb : devices) {
        std::string name = first_line(root / "sys/class/graphics" / fb / "name");
        found.push_back("the framebuffer device /dev/" + fb + (name.empty() ? "" : " (\"" + name + "\")") +
                        " drives the board. Boot with nomodeset and without framebuffer options such as"
                        " vga=<mode> or video=<mode> (video=vesafb:off video=efifb:off keep those away).");
    }
}

void find_framebuffer_consoles(const fs::path& root, std::vector<std::string>& found) {
    const fs::path consoles = root / "sys/class/vtconsole";
    for (const std::string& con : numbered_entries(consoles, "vtcon")) {
        const std::string name = first_line(consoles / con / "name");
        // Other consoles, such as the VGA text console, are passed over.
        if (name.find("frame buffer") == std::string::npos) continue;
        // An unbound framebuffer console does not draw on the terminals, so it is no owner.
        if (first_line(consoles / con / "bind") != "1") continue;
        found.push_back("the framebuffer console is bound to the virtual terminals (" + con +
                        ": \"" + name + "\"). Boot with nomodeset,"
                        " or unbind it: echo 0 > /sys/class/vtconsole/" + con + "/bind.");
    }
}

}  // namespace

std::vector<std::string> find_board_owners(const fs::path& root) {
    std::vector<std::string> found;
    find_drm_drivers(root, found);
    find_framebuffers(root, found);
    find_framebuffer_consoles(root, found);
    return found;
}

}  // namespace hw
