// The renderer on a real chip model, programmed through its ports and
// written through its memory window the way a BIOS and a program do: the
// memory layouts of the chip (chain-4, odd/even, font plane) and of the
// display pipeline must agree.
#include <gtest/gtest.h>

#include <cstring>

#include "display/chip_display.h"
#include "common/chip_on_desk.h"
#include "common/vga_fixture.h"

namespace {

using display_test::ChipOnDesk;
using display_test::StandardMode;
using display_test::VgaBoard;

TEST(ChipDisplay, Mode13hChainFourWritesArePixels) {
    ChipOnDesk desk;
    desk.program(VgaBoard(StandardMode::Packed13h).state);
    desk.chip.mem_write(0xA0000 + 320 * 10 + 7, 0x5A);
    desk.chip.mem_write(0xA0000 + 320 * 10 + 8, 0x5B);
    desk.set_dac(0x5A, 63, 0, 63);
    const sim::RawFrame frame = desk.frame();
    ASSERT_EQ(frame.width, 320);
    EXPECT_EQ(frame.at(7, 20), 0x5Au);
    EXPECT_EQ(frame.at(8, 21), 0x5Bu);
    const sim::RgbImage picture = sim::monitor_picture(desk.chip, desk.clock.now_ns());
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.at(14, 20), 0xFF00FFu);
    EXPECT_EQ(picture.at(15, 20), 0xFF00FFu);
}

TEST(ChipDisplay, TextFromOddEvenBufferAndFontInPlaneTwo) {
    ChipOnDesk desk;
    const sim::VgaState mode3 = VgaBoard(StandardMode::Text3).state;
    desk.program(mode3);

    // Font load as the BIOS does it: plane 2 alone, sequential, at A0000h.
    desk.chip.io_write_word(0x3C4, 0x0402);
    desk.chip.io_write_word(0x3C4, 0x0604);
    desk.chip.io_write_word(0x3CE, 0x0204);
    desk.chip.io_write_word(0x3CE, 0x0005);
    desk.chip.io_write_word(0x3CE, 0x0406);
    desk.chip.mem_write(0xA0000 + 'H' * 32 + 2, 0b1000'0001);
    desk.program(mode3);

    desk.chip.mem_write(0xB8000 + 2 * 81, 'H');      // row 1, column 1
    desk.chip.mem_write(0xB8000 + 2 * 81 + 1, 0x1F);  // white on blue
    desk.clock.advance_ns(20'000'000);  // the next frame: the panning written above is latched
    const sim::RawFrame frame = desk.frame();
    const int x = 9, y = 16 + 2;
    EXPECT_EQ(frame.at(x, y), 0x3Fu);
    EXPECT_EQ(frame.at(x + 1, y), 0x01u);
    EXPECT_EQ(frame.at(x + 7, y), 0x3Fu);
    EXPECT_EQ(frame.at(x + 8, y), 0x01u) << "H is no line character: its ninth dot is background";
}

TEST(ChipDisplay, RenderingHasNoSideEffectsOnTheChip) {
    ChipOnDesk desk;
    desk.program(VgaBoard(StandardMode::Packed13h).state);
    desk.chip.mem_write(0xA0000, 0x11);
    desk.chip.io_read(0x3DA);
    desk.chip.io_write(0x3C0, 0x30);  // flip-flop now expects data
    const sim::VgaState before = desk.chip.state();
    const uint64_t time_before = desk.clock.now_ns();
    (void)desk.frame();
    EXPECT_EQ(desk.clock.now_ns(), time_before);
    EXPECT_EQ(std::memcmp(&before, &desk.chip.state(), sizeof before), 0);
    desk.chip.io_write(0x3C0, 0x20);  // still the data write: AR10 := 20h
    EXPECT_EQ(desk.chip.state().attr[0x10], 0x20);
}

}  // namespace
