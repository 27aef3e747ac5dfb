// Host time of one full signature pass on the KT-50X with 4 MB: every
// screen of the pass drawn by its pattern test and judged by the chip's
// signature generator, eight captures per screen (stored as a reference,
// so that no mismatch report waits for the operator). Target: 2 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "diag/signature/signature_pass.h"
#include "driver/registry/dispatcher.h"
#include "machine.h"
#include "platform/platform.h"
#include "session/session.h"
#include "sim_platform.h"
#include "video/chip_id.h"

namespace {

class Board {
public:
    Board() {
        char folder[] = "/tmp/kalvix-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr) folder_ = folder;
        sim::MachineOptions options;
        options.board = *sim::find_preset("KT-50X");
        options.current_directory = folder_;  // kalvix.sig lands here
        machine_ = std::make_unique<sim::Machine>(options);
        platform_ = std::make_unique<sim::SimPlatform>(*machine_);
        platform_->set_console_sink([](const char*, size_t, bool) {});
        previous_ = install_platform(platform_.get());
        session = TestSession{};
        reset_session();
        identify_chip();
        read_memory_size();
        session.script_delay = 1;
    }
    ~Board() {
        install_platform(previous_);
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
    std::unique_ptr<sim::Machine> machine_;
    std::unique_ptr<sim::SimPlatform> platform_;
    Platform* previous_ = nullptr;
};

void BM_SignaturePassKt50x(benchmark::State& state) {
    Board board;
    uint16_t hooks = 0;
    for (auto _ : state) {
        session.signature_tests = 1;
        session.signature_output = 1;
        session.store_reference = 1;
        run_signature_pass(run_test);
        hooks = session.signature_slot;
    }
    state.counters["screens"] = hooks;
}
BENCHMARK(BM_SignaturePassKt50x)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
