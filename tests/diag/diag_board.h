// A simulated PC with a fresh session for the self-check tests: the chip
// identified and the memory size read as the program's start-up does, and
// each test run the way the pass loop runs it (screen blanked around the
// register tests, the extended ones unlocked first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/simulated_pc.h"

struct DiagBoardOptions {
    std::string model = "KT-50X";
    uint32_t memory_kb = 0;  // 0: the preset's
    std::vector<std::string> faults;
    bool mono_adapter = false;
    std::string keys;
};

class DiagBoard {
public:
    explicit DiagBoard(const DiagBoardOptions& options = {});

    SimulatedPc& pc() { return pc_; }

    // The self-checking tests by the names of the pass loop; each returns
    // the test's result byte.
    enum class Test {
        InputStatus, Memory1, Memory2, Sequencer, Crtc, GraphicsController, AttributeController, MiscOutput,
        FeatureControl, DacState, PelMask, DacPalette, ExtSequencer, ExtGraphicsController, ExtCrtc, HiddenPelMask,
    };
    uint8_t run(Test test);
    // Every test the default pass runs for this chip; the names of those
    // that failed.
    std::vector<std::string> run_all();

    // The report the flush would print for the last failing test (the
    // RetraceReport for the input status test).
    std::string report() const;
    std::string retrace_report() const;

private:
    static SimulatedPcOptions pc_options(const DiagBoardOptions& options);
    SimulatedPc pc_;
};

const char* test_label(DiagBoard::Test test);
