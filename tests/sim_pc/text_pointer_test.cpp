// The simulated mouse driver's text-mode pointer: the cell under it shows
// inverted colours while it is visible and gets its saved contents back
// when it is hidden or moves.
#include <gtest/gtest.h>

#include "pc/bios_data_area.h"
#include "pc/mouse_driver.h"
#include "pc/system_memory.h"
#include "pc/virtual_clock.h"

namespace {

using namespace sim;

// Memory cycles straight into system memory: the text buffer is plain RAM
// here, which is all the pointer needs.
class FlatBus : public Bus {
public:
    explicit FlatBus(SystemMemory& m) : m_(m) {}
    uint8_t io_read(uint16_t) override { return 0xFF; }
    void io_write(uint16_t, uint8_t) override {}
    void io_write_word(uint16_t, uint16_t) override {}
    uint8_t mem_read(uint32_t a) override { return m_.read(a); }
    void mem_write(uint32_t a, uint8_t v) override { m_.write(a, v); }
    uint16_t mem_read_word(uint32_t a) override { return m_.read_word(a); }
    void mem_write_word(uint32_t a, uint16_t v) override { m_.write_word(a, v); }

private:
    SystemMemory& m_;
};

class TextPointerTest : public ::testing::Test {
protected:
    SystemMemory memory;
    VirtualClock clock;
    FlatBus bus{memory};
    MouseDriver mouse{true, memory, clock};

    void SetUp() override {
        memory.write(bda::linear(bda::VIDEO_MODE), 3);
        memory.write_word(bda::linear(bda::COLUMNS), 80);
        memory.write(bda::linear(bda::ROWS_MINUS_1), 49);
        for (uint32_t cell = 0; cell < 80 * 50; ++cell) memory.write_word(0xB8000 + cell * 2, 0x1F41);  // 'A' on blue
        mouse.attach_screen(bus);
        call(0);
    }
    void call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
        REGS r;
        r.ax = function;
        r.cx = cx;
        r.dx = dx;
        mouse.int33(r);
    }
    uint16_t cell(int row, int column) const { return memory.read_word(0xB8000 + (row * 80 + column) * 2); }
};

TEST_F(TextPointerTest, ShownPointerInvertsTheCellColoursAndHidingRestoresIt) {
    call(4, 80, 40);  // cell row 5, column 10
    EXPECT_EQ(cell(5, 10), 0x1F41) << "hidden after reset";
    call(1);
    EXPECT_EQ(cell(5, 10), 0x6041) << "(1Fh AND 77h) XOR 77h, character kept";
    call(2);
    EXPECT_EQ(cell(5, 10), 0x1F41);
}

TEST_F(TextPointerTest, MovingPutsTheOldCellBack) {
    call(1);
    call(4, 0, 0);
    EXPECT_EQ(cell(0, 0), 0x6041);
    mouse.move_to(632, 392);  // the hand on the mouse: bottom right cell
    EXPECT_EQ(cell(0, 0), 0x1F41);
    EXPECT_EQ(cell(49, 79), 0x6041);
}

TEST_F(TextPointerTest, NestedHideKeepsItOffUntilEveryHideIsUndone) {
    call(1);
    call(2);
    call(2);
    call(1);
    EXPECT_FALSE(mouse.pointer().drawn());
    call(1);
    EXPECT_TRUE(mouse.pointer().drawn());
}

TEST_F(TextPointerTest, CellWrittenUnderAShownPointerIsLostOnErase) {
    // What a program that forgets to hide the pointer sees.
    call(4, 0, 0);
    call(1);
    memory.write_word(0xB8000, 0x4F42);
    call(2);
    EXPECT_EQ(cell(0, 0), 0x1F41);
}

TEST_F(TextPointerTest, NoPointerInGraphicsModes) {
    memory.write(bda::linear(bda::VIDEO_MODE), 0x12);
    mouse.video_mode_set();
    call(4, 0, 0);
    call(1);
    EXPECT_FALSE(mouse.pointer().drawn());
    EXPECT_EQ(cell(0, 0), 0x1F41);
}

TEST_F(TextPointerTest, ModeSetForgetsTheCellUnderThePointer) {
    call(4, 0, 0);
    call(1);
    mouse.video_mode_set();                  // the BIOS cleared the screen ...
    memory.write_word(0xB8000, 0x0720);      // ... and the new one has a blank here
    call(2);
    EXPECT_EQ(cell(0, 0), 0x0720) << "nothing stale written back";
}

}  // namespace
