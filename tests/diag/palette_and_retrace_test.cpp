// The DAC palette test's show phase and the retrace test's mode steps on
// the simulated board.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "diag_board.h"
#include "session/session.h"
#include "video/bios_modes.h"

namespace {

using T = DiagBoard::Test;

TEST(DacPaletteShowPhase, RunsOnEntryOneOnlyWithVerboseAndNotQuiet) {
    struct Case {
        uint8_t verbose, quiet;
        const char* failing_index;  // entries 0 and 1 are both bad
        bool banner;
    };
    // Entries 0 and 1 are both bad, so the index reported tells which check ran first. With
    // verbose on and quiet off the show phase stops at entry 1; otherwise the ordinary comparison
    // meets entry 0 first. Either way one failure is counted.
    const Case cases[] = {{1, 0, "001H", true}, {0, 0, "000H", false}, {1, 1, "000H", false}};
    for (const Case& c : cases) {
        DiagBoard board({.faults = {"DAC[0].blue.0=1", "DAC[1].blue.0=1"}});
        // Set after the board is built, because building it starts a fresh session.
        session.verbose = c.verbose;
        session.quiet = c.quiet;

        EXPECT_EQ(board.run(T::DacPalette), 1);

        EXPECT_NE(board.report().find(std::string("    Palete index: ") + c.failing_index), std::string::npos)
            << board.report();
        EXPECT_EQ(board.pc().console().find("Testing DAC Color Palette") != std::string::npos, c.banner);
        EXPECT_EQ(session.total_failures, 1u);
    }
}

TEST(DacPaletteShowPhase, EndsOnABoardWithoutVerticalRetrace) {
    // The status port never reports retrace here, so a wait without a limit would hang the test.
    DiagBoard board({.faults = {"STATUS=00"}});
    session.verbose = 1;
    EXPECT_EQ(board.run(T::DacPalette), 0) << board.report();
}

TEST(DacPalette, RestoresEveryEntry) {
    DiagBoard board;
    // A reference to the live chip state, so the palette has to be copied out before the run.
    const sim::VgaState& state = board.pc().machine().chip().state();
    uint8_t before[256][3];
    std::memcpy(before, state.dac, sizeof before);
    EXPECT_EQ(board.run(T::DacPalette), 0);
    EXPECT_EQ(std::memcmp(before, state.dac, sizeof before), 0);
}

TEST(InputStatus, MonochromeSetupEndsInMode7) {
    DiagBoard board;
    set_bios_mode(7);
    EXPECT_EQ(board.run(T::InputStatus), 0) << board.retrace_report();
    EXPECT_EQ(get_bios_mode(), 7);
}

}  // namespace
