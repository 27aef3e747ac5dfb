// What the PC looks like right after power-on, before the program runs.
#include <gtest/gtest.h>

#include "common/simulated_pc.h"
#include "pc/bus_costs.h"

namespace {

// The vector table starts at address 0 with four bytes per vector, offset word first and segment
// word second. For 6Dh the entry is at 1B4h and its segment at 1B6h.
uint16_t vector_segment(unsigned v) { return peek_word(0, static_cast<uint16_t>(v * 4 + 2)); }
uint16_t vector_offset(unsigned v) { return peek_word(0, static_cast<uint16_t>(v * 4)); }

TEST(PowerOn, BiosDataAreaOfTheSystemBios) {
    SimulatedPc pc;
    EXPECT_EQ(bios_data_word(0x13), 640) << "conventional memory in KB";
    EXPECT_EQ(bios_data_byte(0x17), 0x20) << "Num Lock on, nothing held";
    EXPECT_EQ(bios_data_word(0x1A), 0x1E) << "keyboard buffer empty: head";
    EXPECT_EQ(bios_data_word(0x1C), 0x1E) << "keyboard buffer empty: tail";
    // Words 80h and 82h bound the keyboard ring, from 1Eh up to but not including 3Eh: 32 bytes,
    // or 16 keys. Head and tail above both rest at its start.
    EXPECT_EQ(bios_data_word(0x80), 0x1E);
    EXPECT_EQ(bios_data_word(0x82), 0x3E);
    EXPECT_EQ(bios_data_word(0x00), 0x3F8) << "COM1 base";
    EXPECT_EQ(bios_data_word(0x08), 0x378) << "LPT1 base";
    // Bits 4 and 5 of the equipment word give the initial video mode.
    EXPECT_EQ((bios_data_word(0x10) >> 4) & 3, 2) << "initial video: 80x25 colour";
}

TEST(PowerOn, VideoBiosIsBehindVector6DhAndItsRomAtC000) {
    SimulatedPc pc;
    EXPECT_EQ(vector_segment(0x6D), 0xC000);
    // 55h AAh is the signature by which a system BIOS recognises an expansion ROM.
    EXPECT_EQ(peek_byte(0xC000, 0), 0x55);
    EXPECT_EQ(peek_byte(0xC000, 1), 0xAA);
}

TEST(PowerOn, RomIgnoresWrites) {
    SimulatedPc pc;
    const uint8_t before = peek_byte(0xC000, 0x10);
    // The complement differs from the old value in all eight bits, so a write that got through
    // could not go unnoticed.
    poke_byte(0xC000, 0x10, static_cast<uint8_t>(~before));
    // C7FF:000E is linear C7FFEh, and the word there ends at C7FFFh, so the write protection has
    // to reach the very end of the slot.
    poke_word(0xC7FF, 0x000E, 0x1234);  // last word of the 32 KB slot
    EXPECT_EQ(peek_byte(0xC000, 0x10), before);
    EXPECT_NE(peek_word(0xC7FF, 0x000E), 0x1234);
}

TEST(PowerOn, UnclaimedVectorsPointAtAnIret) {
    SimulatedPc pc;
    const uint16_t seg = vector_segment(0x60), off = vector_offset(0x60);
    // CFh is the IRET opcode: an interrupt through a vector nobody has claimed simply returns.
    EXPECT_EQ(peek_byte(seg, off), 0xCF);
}

TEST(PowerOn, MouseVectorOnlyWithADriver) {
    SimulatedPc with({.mouse_driver = true});
    EXPECT_NE(vector_segment(0x33), 0);
    // The newest PC becomes the installed platform and answers the peeks from here on, so the
    // checks on the first one have to come before this line.
    SimulatedPc without({.mouse_driver = false});
    EXPECT_EQ(vector_segment(0x33), 0);
    EXPECT_EQ(vector_offset(0x33), 0);
}

TEST(PowerOn, UnclaimedPortsReadFFh) {
    SimulatedPc pc;
    // 3B5h and 3BAh too: in colour mode the board leaves the monochrome
    // ports alone, and no monochrome card is fitted.
    for (const uint16_t port : {0x0080, 0x0278, 0x0300, 0x03B5, 0x03BA, 0x03F8, 0x0FFF}) {
        // FFh is what an undriven bus reads as. 3F8h is in the list although the BIOS data area
        // names it as the COM1 base: the entry alone does not make the port answer.
        EXPECT_EQ(port_in(port), 0xFF) << std::hex << port;
    }
}

TEST(PowerOn, MonochromeAdapterKeepsItsOwnTextBuffer) {
    // The KT board starts in colour mode 3: B0000h belongs to a
    // monochrome card when there is one, and to nobody otherwise.
    SimulatedPc with({.mono_adapter = true});
    poke_byte(0xB000, 0x0010, 0x41);
    EXPECT_EQ(peek_byte(0xB000, 0x0010), 0x41);
    // Offset 1010h lies 1000h, or 4 KB, above 0010h, so both select the same byte of the card.
    EXPECT_EQ(peek_byte(0xB000, 0x1010), 0x41) << "4 KB mirrored through the 32 KB";
    EXPECT_NE(port_in(0x3BA), 0xFF) << "the card's status port answers";
    // This PC takes over as the platform, and the same write and read now go to a board without
    // the card.
    SimulatedPc without;
    poke_byte(0xB000, 0x0010, 0x41);
    EXPECT_EQ(peek_byte(0xB000, 0x0010), 0xFF) << "open bus";
}

TEST(BusCosts, EachAccessAdvancesTheClockByItsKind) {
    SimulatedPc pc;
    sim::VirtualClock& clock = pc.machine().clock();
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*access)();
        uint64_t cost_ns;
    };
    // The charge is per access and not per byte: a word costs the same as a byte, on a port as
    // well as in video memory. The adapter's ROM at C000h is charged as system memory and not as
    // video memory.
    const Case cases[] = {
        {"port read", [] { (void)port_in(0x3CC); }, sim::bus_cost::IO_PORT_NS},
        {"port write", [] { port_out(0x3C4, 0x01); }, sim::bus_cost::IO_PORT_NS},
        {"port word write", [] { port_out_word(0x3C4, 0x0001); }, sim::bus_cost::IO_PORT_NS},
        {"text buffer byte", [] { (void)peek_byte(0xB800, 0); }, sim::bus_cost::VIDEO_MEMORY_NS},
        {"text buffer word", [] { poke_word(0xB800, 0, 0x0720); }, sim::bus_cost::VIDEO_MEMORY_NS},
        {"RAM byte", [] { (void)peek_byte(0x2000, 0); }, sim::bus_cost::SYSTEM_MEMORY_NS},
        {"ROM word", [] { (void)peek_word(0xC000, 0); }, sim::bus_cost::SYSTEM_MEMORY_NS},
    };
    for (const Case& c : cases) {
        const uint64_t before = clock.now_ns();
        c.access();
        // The comparison is exact, so reading the clock must not itself advance it.
        EXPECT_EQ(clock.now_ns() - before, c.cost_ns) << c.what;
    }
}

}  // namespace
