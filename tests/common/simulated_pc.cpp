/*
 * Builds a machine whose current directory is a new scratch folder, puts a platform on it and
 * installs that platform last. Hooks on the platform collect the console bytes and the wait names
 * in this object. Destruction goes the other way: the platform is uninstalled before the folder is
 * removed.
 */
#include "common/simulated_pc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/file_contents.h"
#include "common/preset_board.h"
#include "input/key_script.h"
#include "platform/cp437.h"

namespace {

sim::MachineOptions machine_options(const SimulatedPcOptions& o, const std::string& folder) {
    sim::MachineOptions m;
    try {
        m.board = preset_board(o.model, o.faults, o.memory_kb);
    } catch (const std::invalid_argument& bad) {
        throw std::invalid_argument(std::string("SimulatedPc: ") + bad.what());
    }
    // Tests whether the option is set, not its value: an explicit false still overrides a preset
    // that has the driver.
    if (o.mouse_driver) m.board.mouse_driver = *o.mouse_driver;
    if (o.bios_version) m.board.bios_version = *o.bios_version;
    m.board.mono_adapter = o.mono_adapter;
    m.board.vorsat_bios = o.vorsat_bios;
    std::string error;
    if (!sim::load_key_script(o.keys, m.keys, error)) throw std::invalid_argument("SimulatedPc: " + error);
    m.clock_start_epoch = o.clock_start_epoch;
    m.current_directory = folder;
    return m;
}

std::string make_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvix-pc-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("SimulatedPc: cannot make a temporary directory");
    return pattern;
}

}  // namespace

SimulatedPc::SimulatedPc(const SimulatedPcOptions& options) : folder_(make_folder()) {
    try {
        // The destructor does not run when the constructor throws, so a bad option has to remove
        // the folder here.
        machine_ = std::make_unique<sim::Machine>(machine_options(options, folder_));
    } catch (...) {
        std::filesystem::remove_all(folder_);
        throw;
    }
    platform_ = std::make_unique<sim::SimPlatform>(*machine_);
    platform_->set_console_sink([this](const char* bytes, size_t n, bool) { console_.append(bytes, n); });
    platform_->set_wait_hook([this](const char* wait, const ScreenLabel& screen) {
        std::string name = std::string(wait) + "|" + screen.title;
        // Gives "name|title", or "name|title, step" when the step text is not empty.
        if (*screen.step != 0) name += std::string(", ") + screen.step;
        waits_.push_back(name);
    });
    installed_.emplace(*platform_);
}

SimulatedPc::~SimulatedPc() {
    // Uninstalled while the platform and machine still exist, as the members are destroyed only
    // after this body.
    installed_.reset();
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing from the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

std::string SimulatedPc::console_utf8() const { return cp437_to_utf8(console_); }

std::string SimulatedPc::file_text(const std::string& name) const {
    return file_contents(std::filesystem::path(folder_) / name);
}
