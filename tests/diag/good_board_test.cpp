// A good board of every model and memory size passes every self-check, and
// the checks leave the registers they test as they found them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/board_config.h"
#include "diag_board.h"
#include "session/session.h"

namespace {

std::string join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

class GoodBoard : public ::testing::TestWithParam<std::string> {};

TEST_P(GoodBoard, PassesEverySelfCheck) {
    DiagBoard board({.model = GetParam()});
    const std::vector<std::string> failed = board.run_all();
    EXPECT_TRUE(failed.empty()) << "failed: " << join(failed) << "\n" << board.report() << board.retrace_report();
    EXPECT_EQ(session.total_failures, 0u) << board.report();
    EXPECT_EQ(session.register_compare_errors, 0);
    EXPECT_EQ(session.memory_compare_errors, 0u);
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPreset, GoodBoard, ::testing::ValuesIn(sim::preset_names()), test_name);

struct MemoryCase {
    std::string model;
    uint32_t memory_kb;
};

class GoodMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(GoodMemory, BothMemoryTestsPass) {
    DiagBoard board({.model = GetParam().model, .memory_kb = GetParam().memory_kb});
    EXPECT_EQ(board.run(DiagBoard::Test::Memory1), 0) << board.report();
    EXPECT_EQ(board.run(DiagBoard::Test::Memory2), 0) << board.report();
    EXPECT_EQ(session.total_failures, 0u);
}

// Every memory size on one board of each register family: the presets of
// one family differ only in their chip ID, and the memory tests' reach
// (banking, modes) is the family's.
std::vector<MemoryCase> memory_cases() {
    std::vector<MemoryCase> cases;
    std::set<sim::ChipFamily> families;
    for (const std::string& model : sim::preset_names()) {
        const sim::BoardConfig* preset = sim::find_preset(model);
        if (!families.insert(preset->family).second) continue;
        // Without extended registers there is no banking: the KT-101 is
        // only ever built with 256 KB.
        if (preset->family == sim::ChipFamily::Kt101) {
            cases.push_back({model, 256});
            continue;
        }
        for (uint32_t kb : {256u, 512u, 1024u, 2048u, 3072u, 4096u}) cases.push_back({model, kb});
    }
    return cases;
}

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.model << " " << c.memory_kb << " KB"; }

std::string memory_case_name(const ::testing::TestParamInfo<MemoryCase>& info) {
    std::string name;
    for (char c : info.param.model)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + "_" + std::to_string(info.param.memory_kb) + "K";
}

INSTANTIATE_TEST_SUITE_P(EveryPresetAndSize, GoodMemory, ::testing::ValuesIn(memory_cases()), memory_case_name);

}  // namespace
