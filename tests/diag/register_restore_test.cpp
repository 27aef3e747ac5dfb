// Every register test leaves the registers it tested as it found them,
// apart from the few it is meant to change.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "diag/registers/extended_tests.h"
#include "diag/registers/standard_tests.h"
#include "diag_board.h"
#include "session/session.h"

namespace {

// Runs each register test on a new simulated machine and compares the chip state before and after
// it. A case names a test and the registers that test may leave changed; the comparison works out
// the wanted value of each register from the old state and that list, and returns one line of text
// per mismatch. An empty result means that the test restored what it used.
struct Changed {
    char space;     // 'S' sequencer, 'C' CRTC, 'G' graphics controller
    uint8_t index;
    uint8_t value;  // what it holds afterwards
    // Bits outside the mask must still match the old state. The default, FFh, fixes the whole
    // register.
    uint8_t mask = 0xFF;
};

struct RestoreCase {
    const char* name;
    uint8_t (*test)();
    std::vector<Changed> changed;
};

std::vector<std::string> differences(const sim::VgaState& before, const sim::VgaState& after,
                                     const std::vector<Changed>& changed) {
    std::vector<std::string> diffs;
    auto check = [&](char space, const uint8_t* was, const uint8_t* now, int count) {
        for (int i = 0; i < count; ++i) {
            // Without an entry the old value is wanted. For CR11 with value 00h and mask 80h, an
            // old 8Eh gives (8Eh & 7Fh) | 00h = 0Eh: only bit 7 may differ.
            uint8_t want = was[i];
            for (const Changed& c : changed)
                if (c.space == space && c.index == i) want = static_cast<uint8_t>((was[i] & ~c.mask) | (c.value & c.mask));
            if (now[i] != want) {
                char text[64];
                std::snprintf(text, sizeof text, "%c%02X: %02X -> %02X (want %02X)", space, i, was[i], now[i], want);
                diffs.push_back(text);
            }
        }
    };
    check('S', before.seq, after.seq, 0x20);
    check('C', before.crtc, after.crtc, 0x20);
    check('G', before.gc, after.gc, 0x60);
    check('A', before.attr, after.attr, 0x15);
    // Single registers go through the same check as arrays of one, so their index is 0.
    check('M', &before.misc_output, &after.misc_output, 1);
    check('F', &before.feature_control, &after.feature_control, 1);
    check('P', &before.pel_mask, &after.pel_mask, 1);
    check('H', &before.hidden_pel, &after.hidden_pel, 1);
    return diffs;
}

TEST(RegisterRestore, EachTestPutsBackWhatItTested) {
    const RestoreCase cases[] = {
        {"misc output", test_misc_output, {}},
        {"feature control", test_feature_control, {}},
        {"sequencer", test_sequencer, {}},
        {"crtc", test_crtc, {{'C', 0x11, 0x00, 0x80}}},  // protection left off
        {"graphics controller", test_graphics_controller, {}},
        {"attribute controller", test_attribute_controller, {}},
        {"pel mask", test_pel_mask, {}},
        {"hidden pel mask", test_hidden_pel_mask, {}},
        {"ext sequencer", test_ext_sequencer, {}},  // its last mode set puts GR0B back too
        {"ext graphics controller", test_ext_graphics_controller, {{'G', 0x0B, 0x04}}},
        {"ext crtc", test_ext_crtc, {{'G', 0x0B, 0x04}, {'C', 0x1C, 0x00}, {'C', 0x1D, 0x00}}},
    };
    for (const RestoreCase& c : cases) {
        // A new board per case keeps the registers one test leaves changed out of the next case.
        DiagBoard board;
        // This has to be a copy: the test goes on to change the chip's own state.
        const sim::VgaState before = board.pc().machine().chip().state();
        EXPECT_EQ(c.test(), 0) << c.name;
        const std::vector<std::string> diffs = differences(before, board.pc().machine().chip().state(), c.changed);
        std::string text;
        for (const std::string& d : diffs) text += "\n  " + d;
        EXPECT_TRUE(diffs.empty()) << c.name << ":" << text;
        EXPECT_EQ(session.total_failures, 0u) << c.name;
    }
}

}  // namespace
