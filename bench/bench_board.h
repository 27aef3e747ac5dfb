// The benchmarks' fixtures: a KT chip alone on a clock of its own, and a
// simulated PC with a freshly powered board, installed as the program's
// platform with the chip identified as the program's start-up does.
// (Header only: every bench/*.cpp is a benchmark executable of its own.)
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "board/board_config.h"
#include "chip/kt_chip.h"
#include "machine.h"
#include "pc/virtual_clock.h"
#include "platform/platform.h"
#include "session/session.h"
#include "sim_platform.h"
#include "video/chip_id.h"

namespace bench {

// The chip of preset `model` without a PC: only its ports and its window.
struct ChipOnBench {
    sim::VirtualClock clock{0};
    sim::KtChip chip;

    explicit ChipOnBench(const char* model = "KT-50X") : chip(*sim::find_preset(model), clock) {}
    // An indexed register written as one word access: index low, value high.
    void reg(uint16_t port, uint8_t index, uint8_t value) {
        chip.io_write_word(port, static_cast<uint16_t>(value << 8 | index));
    }
};

struct BoardOptions {
    const char* model = "KT-50X";
    uint32_t memory_kb = 0;         // 0: the preset's
    bool scratch_folder = false;    // the DOS current directory a folder of its own (removed after)
};

// The PC's console output is dropped; the session is reset, the chip
// identified and the memory size read.
class BoardOnBench {
public:
    explicit BoardOnBench(const BoardOptions& options = {}) {
        sim::MachineOptions machine_options;
        machine_options.board = *sim::find_preset(options.model);
        if (options.memory_kb != 0) machine_options.board.memory_kb = options.memory_kb;
        if (options.scratch_folder) {
            folder_ = make_scratch_folder();
            machine_options.current_directory = folder_;
        }
        machine_ = std::make_unique<sim::Machine>(machine_options);
        platform_ = std::make_unique<sim::SimPlatform>(*machine_);
        platform_->set_console_sink([](const char*, size_t, bool) {});
        installed_.emplace(*platform_);
        session = TestSession{};
        reset_session();
        identify_chip();
        read_memory_size();
    }
    ~BoardOnBench() {
        installed_.reset();
        platform_.reset();
        machine_.reset();  // closes its files before the folder goes
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    BoardOnBench(const BoardOnBench&) = delete;
    BoardOnBench& operator=(const BoardOnBench&) = delete;

    sim::Machine& machine() { return *machine_; }

private:
    // A benchmark cannot run without its folder: it ends with the reason.
    static std::string make_scratch_folder() {
        std::string folder = (std::filesystem::temp_directory_path() / "kalvix-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) {
            std::fprintf(stderr, "kalvix bench: cannot make a scratch folder %s: %s\n", folder.c_str(),
                         std::strerror(errno));
            std::exit(1);
        }
        return folder;
    }

    std::string folder_;
    std::unique_ptr<sim::Machine> machine_;
    std::unique_ptr<sim::SimPlatform> platform_;
    std::optional<ScopedPlatform> installed_;
};

}  // namespace bench
