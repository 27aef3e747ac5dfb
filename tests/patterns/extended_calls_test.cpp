// What the extended-mode script names send to the video BIOS before their
// mode set. On a KT-101 no extended mode is available but its family's
// 800x600x16 screen (58h), so each other entry makes its calls, reports the
// mode and draws nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/registry/dispatcher.h"
#include "patterns/pattern_board.h"

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

struct ScriptCase {
    uint16_t index;
    uint8_t a, b, mode;
};

// Part of the test-name table with the A2h/A3h values of each name.
constexpr ScriptCase SCRIPT_CASES[] = {
    {25, 3, 0, 0x58},  {26, 4, 0, 0x58},  {27, 5, 0, 0x58},  {28, 1, 3, 0x5C},  {29, 1, 2, 0x5C},
    {30, 1, 0, 0x5C},  {31, 4, 0, 0x5D},  {32, 5, 0, 0x5D},  {33, 6, 0, 0x5D},  {34, 3, 0, 0x5F},
    {35, 4, 1, 0x5F},  {36, 4, 0, 0x60},  {37, 5, 0, 0x60},  {38, 6, 0, 0x60},  {39, 3, 0, 0x64},
    {40, 4, 1, 0x64},  {41, 3, 0, 0x65},  {42, 3, 0, 0x66},  {43, 4, 1, 0x66},  {44, 3, 0, 0x67},
    {45, 5, 0, 0x6C},  {46, 5, 0, 0x6D},  {47, 0, 0, 0x6F},  {48, 0, 0, 0x70},  {49, 3, 0, 0x71},
    {50, 1, 0, 0x74},  {86, 7, 0, 0x5D},  {87, 7, 0, 0x60},  {88, 4, 0, 0x65},  {109, 2, 0, 0x72},
    {110, 4, 0, 0x72}, {111, 3, 0, 0x73}, {112, 5, 0, 0x74}, {113, 6, 0, 0x74}, {114, 7, 0, 0x74},
    {115, 7, 0, 0x75}, {116, 3, 0, 0x76}, {117, 7, 1, 0x76}, {118, 5, 0, 0x65}, {119, 7, 0, 0x6D},
    {120, 7, 0, 0x6C},
};

std::string hex_call(const char* what, uint8_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%s%02X", what, value);
    return text;
}

TEST(ExtendedScriptNames, SendTheirTimingThenSetTheirModeOnce) {
    for (const ScriptCase& c : SCRIPT_CASES) {
        PatternBoard board({.model = "KT-101"});
        run_test(c.index);
        const bool shown = c.mode == 0x58;
        std::vector<std::string> expected = {hex_call("A2 al=", c.a), hex_call("A3 al=", c.b),
                                             hex_call("mode ", c.mode), "mode 03"};
        if (!shown) expected.push_back("mode 03");  // the not-available report's own
        // Entry 49 is the 24-bit screen alone: no odd-byte test follows.
        EXPECT_THAT(board.log().timing_and_mode_calls(), ElementsAreArray(expected)) << "entry " << c.index;
        char mode_text[16];
        std::snprintf(mode_text, sizeof mode_text, "(Mode %02Xh), is", c.mode);
        if (!shown) {
            EXPECT_THAT(board.pc().console(), HasSubstr(mode_text)) << "entry " << c.index;
        }
        EXPECT_EQ(board.bda_mode(), 3);
    }
}

TEST(ExtendedScriptNames, ModesThatNeverShowAreReportedOnAGoodBoardToo) {
    for (const uint16_t index : {109, 116}) {
        PatternBoard board;  // the KT-50X sets 72h and 76h, the test refuses them
        run_test(index);
        EXPECT_THAT(board.pc().console(), HasSubstr(index == 109 ? "800x600, 16M (32-bit), (Mode 72h), is not available...\n"
                                                                 : "640x480, 16M (32-bit), (Mode 76h), is not available...\n"));
    }
}

}  // namespace
