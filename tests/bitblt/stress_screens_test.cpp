// The screens of the raster-op stress test and the large mode-76h BitBLT,
// taken while the tests run: a good board draws what the chosen raster
// operation and the copy make of their source; an engine fault or a wrong
// code shows on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bitblt/bitblt_board.h"
#include "common/forwarding_platform.h"
#include "diag/bitblt/blt_tests.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

constexpr uint16_t START_WORD = 0x0231;  // GR31 = 02h through 3CEh
constexpr uint32_t PITCH_60 = 1024, STORE = 917504;

// Takes pictures of video memory at chosen engine starts and at the first
// wait, and presses a key at the first key check after `key_after` starts.
class ScreenTaker : public ForwardingPlatform {
public:
    ScreenTaker(Platform& inner, BitbltBoard& board, std::vector<int> at_starts, int key_after)
        : ForwardingPlatform(inner), board_(board), at_starts_(std::move(at_starts)), key_after_(key_after) {}

    void port_out_word(uint16_t port, uint16_t value) override {
        if (port == 0x3CE && value == START_WORD) {
            ++starts;
            for (int at : at_starts_)
                if (at == starts) pictures.push_back(memory());
        }
        ForwardingPlatform::port_out_word(port, value);
    }
    bool key_pending() override {
        if (key_after_ > 0 && starts >= key_after_ && !key_pressed_) {
            key_pressed_ = true;
            pictures.push_back(memory());
            board_.pc().machine().keyboard().press({'q', 0x10});
        }
        return ForwardingPlatform::key_pending();
    }
    void operator_wait(const char* wait, const char* context) override {
        if (at_wait.empty()) at_wait = memory();
        ForwardingPlatform::operator_wait(wait, context);
    }

    int starts = 0;
    // One per start asked for, taken before it; then one at the key.
    std::vector<std::vector<uint8_t>> pictures;
    std::vector<uint8_t> at_wait;

private:
    std::vector<uint8_t> memory() const {
        const std::span<const uint8_t> v = board_.pc().machine().chip().vram();
        return {v.begin(), v.end()};
    }
    BitbltBoard& board_;
    std::vector<int> at_starts_;
    int key_after_;
    bool key_pressed_ = false;
};

// What each raster operation makes of source S and destination D.
uint8_t apply_rop(uint8_t rop, uint8_t s, uint8_t d) {
    switch (rop) {
        case 0x59: return static_cast<uint8_t>(s ^ d);
        case 0x50: return static_cast<uint8_t>(~s & d);
        case 0x6D: return static_cast<uint8_t>(s | d);
        case 0xDA: return static_cast<uint8_t>(~(s & d));
        default: ADD_FAILURE() << "no expectation for " << int{rop}; return 0;
    }
}

uint32_t grid_entry(int i) { return (65u * (i / 15) + 1) * PITCH_60 + 65u * (i % 15) + 1; }

// Bytes of the 119 boxes (grid entries 0 to 118) that differ from `expect`.
template <typename Expect>
int boxes_differing(const std::vector<uint8_t>& screen, Expect expect) {
    int wrong = 0;
    for (int i = 0; i < 7 * 17; ++i)
        for (uint32_t y = 0; y < 64; ++y)
            for (uint32_t x = 0; x < 64; ++x) {
                const uint32_t at = grid_entry(i) + y * PITCH_60 + x;
                if (screen[at] != expect(at, x)) ++wrong;
            }
    return wrong;
}

struct RopStressRun {
    std::vector<uint8_t> before, applied, erased;
};

// One pass of the test: the picture before the first box (the teletype's
// "H" screen), after the 119 boxes of the chosen code, after the erasing pass.
RopStressRun run_rop_stress(const std::string& code, std::vector<std::string> faults = {}) {
    std::string keys;
    for (char digit : code) keys += std::string(1, digit) + " ";
    BitbltBoard board({.faults = std::move(faults), .keys = keys + "Enter"});
    // Starts 1 and 2 keep and clear the box; 3 to 121 apply the code,
    // 122 to 240 erase.
    ScreenTaker taker(platform(), board, {3, 122}, 240);
    blt_test_rop_stress();
    EXPECT_EQ(taker.starts, 240) << "one pass, then the key";
    if (taker.pictures.size() != 3) return {};
    return {taker.pictures[0], taker.pictures[1], taker.pictures[2]};
}

TEST(BltRopStress, EachBoxIsTheChosenCodeOfTheBoxAndTheScreenUnderIt) {
    for (const char* code : {"59", "50", "6D", "DA"}) {
        const uint8_t rop = static_cast<uint8_t>(std::stoi(code, nullptr, 16));
        const RopStressRun run = run_rop_stress(code);
        ASSERT_FALSE(run.applied.empty()) << code;
        // The box kept at E0000h holds its column number in every byte.
        EXPECT_EQ(run.applied[STORE + 5 * PITCH_60 + 37], 37) << code;
        EXPECT_EQ(boxes_differing(run.applied,
                                  [&](uint32_t at, uint32_t x) {
                                      return apply_rop(rop, static_cast<uint8_t>(x), run.before[at]);
                                  }),
                  0)
            << code;
        // Entry 119 on is left alone; the "H" screen is there to be combined.
        EXPECT_EQ(run.applied[grid_entry(119) + 3 * PITCH_60], run.before[grid_entry(119) + 3 * PITCH_60]) << code;
        // The erasing pass: black where the code left the source on black
        // (XOR, OR), the box itself over the others.
        const bool black = rop == 0x59 || rop == 0x6D;
        EXPECT_EQ(boxes_differing(run.erased, [&](uint32_t, uint32_t x) { return black ? 0 : static_cast<uint8_t>(x); }),
                  0)
            << code;
    }
}

TEST(BltRopStress, FaultyEnginesShowInTheBoxes) {
    struct Case {
        const char* fault;
        const char* code;
    };
    // The engine that combines without reading the screen, and one whose
    // destination address bit 10 is stuck.
    for (const Case& c : {Case{"BLTROP=nodest", "59"}, Case{"BLTADDR.10=1", "6D"}}) {
        const RopStressRun run = run_rop_stress(c.code, {c.fault});
        ASSERT_FALSE(run.applied.empty()) << c.fault;
        const uint8_t rop = static_cast<uint8_t>(std::stoi(c.code, nullptr, 16));
        EXPECT_GT(boxes_differing(run.applied,
                                  [&](uint32_t at, uint32_t x) {
                                      return apply_rop(rop, static_cast<uint8_t>(x), run.before[at]);
                                  }),
                  1000)
            << c.fault;
    }
}

// 76h: the counting half (640 x 240 at four bytes, pitch 2560) copied
// 614400 bytes on, where it fills the lower half of the screen.
TEST(BltLarge76, TheLowerHalfIsACopyOfTheUpperHalf) {
    struct Case {
        std::vector<std::string> faults;
        bool good;
    };
    for (const Case& c : {Case{{}, true}, Case{{"BLTADDR.16=0"}, false}, Case{{"BLTADDR.2=1"}, false}}) {
        BitbltBoard board({.faults = c.faults});
        ScreenTaker taker(platform(), board, {}, 0);
        blt_test_large_76();
        ASSERT_EQ(taker.starts, 1);
        ASSERT_FALSE(taker.at_wait.empty()) << "the test waits for the operator";
        int wrong = 0;
        for (uint32_t y = 0; y < 240; ++y)
            for (uint32_t x = 0; x < 640; ++x) {
                const uint32_t at = 614400 + y * 2560 + 4 * x;
                const uint8_t expected[4] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 0};
                for (int b = 0; b < 4; ++b) wrong += taker.at_wait[at + b] != expected[b];
            }
        if (c.good) {
            EXPECT_EQ(wrong, 0);
        } else {
            EXPECT_GT(wrong, 1000) << c.faults[0];
        }
    }
}

}  // namespace
