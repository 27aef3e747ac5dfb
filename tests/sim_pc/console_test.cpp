// The console: through the BIOS teletype onto the screen, and raw to the
// host copy.
#include <gtest/gtest.h>

#include <string>

#include "common/simulated_pc.h"

namespace {

std::string screen_row(int row, int columns = 80) {
    std::string s;
    for (int c = 0; c < columns; ++c) s += static_cast<char>(peek_byte(0xB800, static_cast<uint16_t>((row * 80 + c) * 2)));
    return s;
}

TEST(Console, TextReachesTheScreenAndTheSink) {
    SimulatedPc pc;
    console_write("one\ntwo\tx\n", 10);
    EXPECT_EQ(pc.console(), "one\ntwo\tx\n") << "the host copy gets the program's bytes";
    EXPECT_EQ(screen_row(0, 5), "one  ");
    EXPECT_EQ(screen_row(1, 10), "two     x ") << "newline is CR LF, tab goes to column 8";
    EXPECT_EQ(bios_data_byte(0x51), 2) << "cursor row after two lines";
    EXPECT_EQ(bios_data_byte(0x50), 0) << "cursor column";
}

}  // namespace
