/*
 * Runs the register and memory diagnostics on a simulated PC and gives their results to tests. The
 * constructor builds the machine and then starts the session; run() wraps one diagnostic in the
 * screen and unlock steps it needs, and run_all() picks a list by chip family and collects the
 * labels of the failures. Results are zero for a pass. The report texts come from the global
 * session, not from the board object.
 */
#include "diag_board.h"

#include "common/start_up_session.h"
#include "diag/memory/memory_tests.h"
#include "diag/registers/dac_palette_test.h"
#include "diag/registers/extended_tests.h"
#include "diag/registers/retrace_test.h"
#include "diag/registers/standard_tests.h"
#include "report_text.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

SimulatedPcOptions DiagBoard::pc_options(const DiagBoardOptions& options) {
    SimulatedPcOptions o;
    o.model = options.model;
    o.memory_kb = options.memory_kb;
    o.faults = options.faults;
    o.mono_adapter = options.mono_adapter;
    o.keys = options.keys;
    return o;
}

// pc_ is built before the body runs, so the start-up code already meets the simulated machine with
// its faults in place.
DiagBoard::DiagBoard(const DiagBoardOptions& options) : pc_(pc_options(options)) {
    start_up_session();
}

uint8_t DiagBoard::run(Test test) {
    using T = Test;
    // The result is held while the screen comes back on, so a failing test also leaves it on.
    auto blanked = [](uint8_t (*fn)()) {
        screen_off();
        const uint8_t result = fn();
        screen_on();
        return result;
    };
    // Unlocks on every call, so an extended test can be run alone or in any order.
    auto unlocked = [&](uint8_t (*fn)()) {
        unlock_extended();
        return blanked(fn);
    };
    switch (test) {
    case T::InputStatus: return test_input_status();
    case T::Memory1: return memory_test_1();
    case T::Memory2: return memory_test_2();
    case T::Sequencer: return blanked(test_sequencer);
    case T::Crtc: return blanked(test_crtc);
    case T::GraphicsController: return blanked(test_graphics_controller);
    case T::AttributeController: return blanked(test_attribute_controller);
    case T::MiscOutput: return blanked(test_misc_output);
    case T::FeatureControl: return blanked(test_feature_control);
    case T::DacState: return blanked(test_dac_state);
    case T::PelMask: return blanked(test_pel_mask);
    case T::DacPalette: return test_dac_palette();
    case T::ExtSequencer: return unlocked(test_ext_sequencer);
    case T::ExtGraphicsController: return unlocked(test_ext_graphics_controller);
    case T::ExtCrtc: return unlocked(test_ext_crtc);
    case T::HiddenPelMask: return blanked(test_hidden_pel_mask);
    }
    // Reached only by a value with no case above; being nonzero, it counts as a failure in
    // run_all() rather than a silent pass.
    return 1;
}

std::vector<std::string> DiagBoard::run_all() {
    using T = Test;
    std::vector<T> tests;
    if (session.family_code >= 2) {
        tests = {T::InputStatus, T::Memory2, T::Memory1, T::Sequencer, T::Crtc, T::GraphicsController,
                 T::AttributeController, T::MiscOutput, T::FeatureControl, T::DacState, T::PelMask, T::DacPalette,
                 T::ExtSequencer, T::ExtGraphicsController, T::ExtCrtc};
        // Families 2 and 3 get this test only with is_201b set: code 3 without it runs 15 tests,
        // code 4 runs 16.
        if (session.family_code > 3 || session.is_201b) tests.push_back(T::HiddenPelMask);
    } else {
        tests = {T::Memory2, T::AttributeController, T::PelMask, T::DacPalette};
    }
    std::vector<std::string> failed;
    for (T test : tests) {
        const uint8_t result = run(test);
        // Each test thus starts from mode 3, whatever the one before left set; the result was
        // saved first.
        set_bios_mode(3);
        if (result != 0) failed.push_back(test_label(test));
    }
    return failed;
}

std::string DiagBoard::report() const { return report_text(session.error_report); }
std::string DiagBoard::retrace_report() const { return report_text(session.retrace_report); }

const char* test_label(DiagBoard::Test test) {
    using T = DiagBoard::Test;
    switch (test) {
    case T::InputStatus: return "input status";
    case T::Memory1: return "memory 1";
    case T::Memory2: return "memory 2";
    case T::Sequencer: return "sequencer";
    case T::Crtc: return "crtc";
    case T::GraphicsController: return "graphics controller";
    case T::AttributeController: return "attribute controller";
    case T::MiscOutput: return "misc output";
    case T::FeatureControl: return "feature control";
    case T::DacState: return "dac state";
    case T::PelMask: return "pel mask";
    case T::DacPalette: return "dac palette";
    case T::ExtSequencer: return "ext sequencer";
    case T::ExtGraphicsController: return "ext graphics controller";
    case T::ExtCrtc: return "ext crtc";
    case T::HiddenPelMask: return "hidden pel mask";
    }
    return "?";
}
