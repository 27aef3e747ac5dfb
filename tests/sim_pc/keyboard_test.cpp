// The keyboard BIOS: buffer, int 16h and the program's key reads.
#include <gtest/gtest.h>

#include "common/simulated_pc.h"
#include "pc/bus_costs.h"
#include "host/key_codes.h"

namespace {

// Bit 6 of the flags register. The status functions of int 16h set it when no key is waiting and
// clear it when AX holds one.
constexpr uint16_t ZERO_FLAG = 0x40;

// Puts the function number in AH with AL zero and returns the registers as the BIOS left them,
// flags included.
REGS int16(uint8_t ah) {
    REGS r;
    r.ax = static_cast<uint16_t>(ah << 8);
    bios_keyboard(r);
    return r;
}

// The name must be one key_stroke knows, because its result is dereferenced without a check.
KeyStroke key(const char* name, KeyModifier m = KeyModifier::None) {
    return *key_stroke(m, name);
}

TEST(KeyboardBios, StatusPeeksAndReadTakesInOrder) {
    SimulatedPc pc;
    EXPECT_TRUE(int16(0x01).flags & ZERO_FLAG) << "empty buffer";
    pc.machine().keyboard().press(key("a"));
    pc.machine().keyboard().press(key("F1"));
    // 01h and its extended form 11h must both show the older key, and the second peek proves that
    // the first left it there.
    for (const uint8_t peek : {0x01, 0x11}) {
        const REGS r = int16(peek);
        EXPECT_FALSE(r.flags & ZERO_FLAG);
        EXPECT_EQ(r.ax, 0x1E61) << "peek does not take the key";
    }
    // The plain and the extended read drain the same buffer, so 10h continues with the key after
    // the one 00h took.
    EXPECT_EQ(int16(0x00).ax, 0x1E61);
    EXPECT_EQ(int16(0x10).ax, 0x3B00);
    EXPECT_TRUE(int16(0x01).flags & ZERO_FLAG);
}

TEST(KeyboardBios, BufferHoldsFifteenKeysAndDropsTheSixteenth) {
    SimulatedPc pc;
    sim::Keyboard& kb = pc.machine().keyboard();
    // The buffer is a ring of 16 words that keeps one slot free: with all 16 in use head would
    // equal tail, which already means empty.
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.press(key("x")));
    EXPECT_FALSE(kb.press(key("y")));
    for (int i = 0; i < 15; ++i) EXPECT_EQ(int16(0x00).al(), 'x');
    EXPECT_FALSE(key_pending());
    // The ring wraps: keys keep coming out in order after many rounds.
    for (int i = 0; i < 40; ++i) {
        // 40 rounds of two keys put 80 words through the 16-word ring, so its offsets wrap several
        // times.
        kb.press(key("1"));
        kb.press(key("2"));
        ASSERT_EQ(read_key(), '1');
        ASSERT_EQ(read_key(), '2');
    }
}

TEST(KeyboardBios, ShiftFlagsAreTheBiosDataByte) {
    SimulatedPc pc;
    EXPECT_EQ(int16(0x02).al(), 0x20) << "Num Lock on at power-on";
    // The program switches Num Lock off by writing 0040:0017h; the BIOS
    // then reports what it wrote.
    set_bios_data_byte(0x17, 0x00);
    EXPECT_EQ(keyboard_shift_flags(), 0x00);
    // The byte is 00h at this point, so toggling Caps Lock gives exactly 40h. The BIOS call and
    // the direct memory read must then agree.
    pc.machine().keyboard().toggle(0x40);
    EXPECT_EQ(int16(0x12).al(), 0x40);
    EXPECT_EQ(bios_data_byte(0x17), 0x40);
}

TEST(KeyboardBios, StoreKeyTypesIntoTheBufferUntilFull) {
    SimulatedPc pc;
    for (int i = 0; i < 15; ++i) {
        REGS r;
        // Function 05h takes the scan code in CH and the character in CL, and answers in AL: 0 for
        // stored, 1 for full.
        r.ax = 0x0500;
        r.cx = 0x1C0D;
        bios_keyboard(r);
        ASSERT_EQ(r.al(), 0) << "key " << i;
    }
    REGS full;
    full.ax = 0x0500;
    full.cx = 0x011B;
    bios_keyboard(full);
    EXPECT_EQ(full.al(), 1);
    // The refused Esc has displaced nothing: the oldest Enter is still first.
    EXPECT_EQ(read_key(), 0x0D);
}

TEST(ReadKey, ExtendedKeysComeAsZeroThenTheScanCode) {
    SimulatedPc pc;
    struct Case {
        const char* name;
        KeyModifier modifier;
        std::vector<int> reads;
    };
    const Case cases[] = {
        {"Enter", KeyModifier::None, {0x0D}},
        {"Esc", KeyModifier::None, {0x1B}},
        {"Down", KeyModifier::None, {0, 0x50}},
        {"Up", KeyModifier::None, {0, 0x48}},
        {"F10", KeyModifier::None, {0, 0x44}},
        {"F12", KeyModifier::None, {0, 0x86}},
        {"x", KeyModifier::Alt, {0, 0x2D}},
        {"c", KeyModifier::Ctrl, {0x03}},
        {"Tab", KeyModifier::Shift, {0, 0x0F}},
        {"P", KeyModifier::None, {'P'}},
    };
    for (const Case& c : cases) {
        pc.machine().keyboard().press(key(c.name, c.modifier));
        for (const int expected : c.reads) {
            // Checked before each read, so a key must also count as pending between its 0 and its
            // scan code.
            EXPECT_TRUE(key_pending()) << c.name;
            EXPECT_EQ(read_key(), expected) << c.name;
        }
        EXPECT_FALSE(key_pending()) << c.name;
    }
}

TEST(ReadKey, KeyPendingIsAnIdlePollThatAdvancesTheClock) {
    SimulatedPc pc;
    const uint64_t before = pc.machine().clock().now_ns();
    for (int i = 0; i < 1000; ++i) (void)key_pending();
    // The difference is exact: an idle poll costs its fixed time and nothing else, which lets a
    // loop that only polls still move virtual time forward.
    EXPECT_EQ(pc.machine().clock().now_ns() - before, 1000 * sim::bus_cost::IDLE_POLL_NS);
}

}  // namespace
