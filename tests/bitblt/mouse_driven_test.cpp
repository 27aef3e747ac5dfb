// The BitBLT tests that follow the mouse or end on a click, with a mouse
// driver that answers from a script: the stress test finishes the cycle
// in which the click came, the freestyle test sets its pointer ranges,
// draws the box where the pointer is and clears the old place only when
// the pointer moved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "bitblt/bitblt_board.h"
#include "common/forwarding_platform.h"
#include "diag/bitblt/blt_tests.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

// Function 3 answers the next of `positions` (the last one again when
// they run out); function 5 reports a left press at its `click_at`-th
// call; functions 7 and 8 are noted.
class ScriptedMouse : public ForwardingPlatform {
public:
    ScriptedMouse(Platform& inner, std::vector<std::pair<uint16_t, uint16_t>> positions, int click_at)
        : ForwardingPlatform(inner), positions_(std::move(positions)), click_at_(click_at) {}

    void mouse_call(REGS& r) override {
        switch (r.ax) {
            case 3: {
                const auto& p = positions_[std::min(position_calls++, positions_.size() - 1)];
                r.cx = p.first;
                r.dx = p.second;
                r.bx = 0;
                break;
            }
            case 5:
                r.bx = ++press_calls == click_at_ ? 1 : 0;
                if (r.bx != 0 && on_click) on_click();
                break;
            case 7: horizontal_max = r.dx; break;
            case 8: vertical_max = r.dx; break;
            default: break;
        }
    }

    std::function<void()> on_click;
    size_t position_calls = 0;
    int press_calls = 0;
    int horizontal_max = -1, vertical_max = -1;

private:
    std::vector<std::pair<uint16_t, uint16_t>> positions_;
    int click_at_;
};

long starts(BitbltBoard& board) {
    const auto& log = board.logger().log;
    return std::count(log.begin(), log.end(), "GR31=02");
}

TEST(BltMouse, AClickInTheRandomPhaseEndsTheStressTestAfterItsCycle) {
    BitbltBoard board;
    // The first press query follows the first transfer of the random
    // phase; the tenth is still in it.
    ScriptedMouse mouse(platform(), {{0, 0}}, 10);
    blt_test_stress(0);
    EXPECT_EQ(session.last_key, 1);
    // The box store, then one whole cycle: 192 random, 180 ordered, 1 + 180 erase.
    EXPECT_EQ(starts(board), 1 + 192 + 180 + 1 + 180);
    EXPECT_EQ(mouse.press_calls, 192 + 180 + 1 + 180) << "asked after every transfer of the cycle";
    EXPECT_EQ(bios_data_byte(0x49), 3);
}

// The 160x120 box of column numbers at (x, y) in mode 5Fh, else 0.
uint8_t expected_at(uint32_t x0, uint32_t y0, uint32_t x, uint32_t y) {
    const bool inside = x >= x0 && x < x0 + 160 && y >= y0 && y < y0 + 120;
    return inside ? static_cast<uint8_t>(x - x0) : 0;
}

TEST(BltMouse, FreestyleClearsTheOldPlaceOnlyWhenThePointerMoved) {
    BitbltBoard board;
    // Passes: (100, 50), then (110, 60) twice; the click on the third pass.
    // The press query before the mode set is the first call.
    ScriptedMouse mouse(platform(), {{100, 50}, {110, 60}, {110, 60}}, 4);
    std::vector<uint8_t> at_click;
    mouse.on_click = [&] {
        const std::span<const uint8_t> v = board.pc().machine().chip().vram();
        at_click.assign(v.begin(), v.end());
    };
    blt_test_freestyle();
    EXPECT_EQ(mouse.position_calls, 3u);
    EXPECT_EQ(mouse.horizontal_max, 80 * 8 - 160);
    // (BIOS data byte 0485h + 1) x byte 0484h - 131, as the mode set left them
    // (16-line characters, 30 rows).
    EXPECT_EQ(mouse.vertical_max, (16 + 1) * 29 - 131);
    // Keep and clear the box; pass 1 one box; pass 2 a box and the erase of
    // (100, 50); pass 3 a box only.
    EXPECT_EQ(starts(board), 2 + 1 + 2 + 1);
    // The pointer rested at (110, 60) on the last pass: at the click the
    // box is whole there, and the place it left and the prepared box at
    // the top left are black.
    ASSERT_FALSE(at_click.empty());
    int wrong = 0;
    for (uint32_t y = 0; y < 240; ++y)
        for (uint32_t x = 0; x < 320; ++x)
            if (at_click[y * 640 + x] != expected_at(110, 60, x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(bios_data_byte(0x49), 3);
}

TEST(BltMouse, FreestyleThatNeverMovesErasesNothing) {
    BitbltBoard board;
    ScriptedMouse mouse(platform(), {{200, 100}}, 6);  // five passes, the click on the fifth
    blt_test_freestyle();
    EXPECT_EQ(mouse.position_calls, 5u);
    std::vector<std::string> rops;
    for (const std::string& s : board.logger().log)
        if (s.rfind("GR32=", 0) == 0) rops.push_back(s);
    // Keep (0Dh) and clear (00h) the box, then five boxes and no erase.
    EXPECT_THAT(rops, testing::ElementsAre("GR32=0D", "GR32=00", "GR32=0D", "GR32=0D", "GR32=0D", "GR32=0D",
                                           "GR32=0D"));
}

}  // namespace
