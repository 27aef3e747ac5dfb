// The simulated PC tells its console copy where a write moved to another
// screen row, and reads extended keys of both prefixes as DOS does.
#include <gtest/gtest.h>

#include <vector>

#include "common/simulated_pc.h"
#include "host/key_codes.h"

namespace {

void set_cursor(int row, int column) {
    REGS r;
    r.ax = 0x0200;
    r.dx = static_cast<uint16_t>(row << 8 | column);
    bios_video(r);
}

TEST(SimConsole, CopyIsToldWhenAWriteBeginsOnAnotherRow) {
    SimulatedPc pc;
    std::vector<bool> another_row;
    pc.platform().set_console_sink([&](const char*, size_t, bool moved) { another_row.push_back(moved); });
    set_cursor(4, 10);
    console_write("Type:", 5);
    console_write(" KT\n", 4);
    console_write("next", 4);
    set_cursor(9, 0);
    console_write("BIOS:", 5);
    EXPECT_EQ(another_row, (std::vector<bool>{false, false, false, true}))
        << "a newline of the text itself is no move; a cursor set elsewhere is";
}

TEST(SimKeyboard, ReadKeyTakesBothExtendedPrefixes) {
    SimulatedPc pc;
    pc.machine().keyboard().press(KeyStroke{0xE0, 0x48});
    pc.machine().keyboard().press(KeyStroke{0x00, 0x50});
    EXPECT_EQ(read_key(), 0);
    EXPECT_EQ(read_key(), 0x48);
    EXPECT_EQ(read_key(), 0);
    EXPECT_EQ(read_key(), 0x50);
}

}  // namespace
