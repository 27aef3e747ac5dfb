// Each fault class seen the way the factory program sees it: through the
// ports and memory of a board built with it, next to the same check on a
// good board.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chip/register_faults.h"
#include "chip_rig.h"

namespace {

using chip_test::ChipRig;
using chip_test::check_register;

// Builds simulated boards from fault texts, drives them through ports and memory, and checks that
// each fault has its exact effect and no wider one. The register cases run the same check_register
// call on a good and a faulty board and compare how many of the 256 written values fail. The other
// board tests write a known pattern and read it back, often beside a good board or an unaffected
// neighbour. State lives in the ChipRig of each test, so the order of port writes within a test
// matters. The final test needs no board: it parses and compiles a full table of faults.
struct RegisterCase {
    const char* fault;
    uint16_t index_port;
    int index;
    uint16_t write_port, read_port;
    uint8_t mask;
    bool strict;
    size_t failing_values;  // of the 256 written
    bool hidden = false;
};
// gtest finds this overload by name and prints the fault text for a failing case instead of the
// raw bytes of the struct.
void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.fault; }

class RegisterFault : public ::testing::TestWithParam<RegisterCase> {};

TEST_P(RegisterFault, FailsOnTheExpectedValues) {
    const RegisterCase& c = GetParam();
    ChipRig good;
    ChipRig bad("KT-50X", {c.fault});
    for (ChipRig* rig : {&good, &bad}) {
        rig->unlock();
        // Clears bit 7 of CR11, the CRTC write protection that the protection test below sets on
        // purpose.
        rig->cr(0x11, 0x00);
    }
    // Zero failures on the good board show that the port, mask and strict settings of the case are
    // right, so the failures counted on the other board come from the fault alone.
    EXPECT_EQ(check_register(good, c.index_port, c.index, c.write_port, c.read_port, c.mask, c.strict, c.hidden)
                  .size(),
              0u);
    EXPECT_EQ(check_register(bad, c.index_port, c.index, c.write_port, c.read_port, c.mask, c.strict, c.hidden)
                  .size(),
              c.failing_values);
}

// The counts follow from the kind of fault. A stuck bit is wrong for half of the 256 values (128),
// and an inverted bit for all 256. CR0A.5=bit0 fails whenever bits 5 and 0 of the value differ,
// again 128. GR20=5A is right only when 5Ah itself is written, which leaves 255.
INSTANTIATE_TEST_SUITE_P(
    Classes, RegisterFault,
    ::testing::Values(
        RegisterCase{"CR09.7=0", 0x3D4, 0x09, 0x3D5, 0x3D5, 0xFF, true, 128},
        RegisterCase{"CR09.3=1", 0x3D4, 0x09, 0x3D5, 0x3D5, 0xFF, true, 128},
        RegisterCase{"GR05.3=1", 0x3CE, 0x05, 0x3CF, 0x3CF, 0x7B, true, 128},
        RegisterCase{"SR0B.2=inv", 0x3C4, 0x0B, 0x3C5, 0x3C5, 0x7F, true, 256},
        RegisterCase{"CR0A.5=bit0", 0x3D4, 0x0A, 0x3D5, 0x3D5, 0x3F, true, 128},
        // Only the four values that match the power-on MCLK 1Ch read back.
        RegisterCase{"SR1F=ro", 0x3C4, 0x1F, 0x3C5, 0x3C5, 0x3F, false, 252},
        RegisterCase{"GR20=5A", 0x3CE, 0x20, 0x3CF, 0x3CF, 0xFF, true, 255},
        RegisterCase{"MISC.2=1", 0, 0, 0x3C2, 0x3CC, 0xEF, true, 128},
        RegisterCase{"FEAT.1=0", 0, 0, 0x3DA, 0x3CA, 0x0B, true, 128},
        RegisterCase{"PEL.4=inv", 0, 0, 0x3C6, 0x3C6, 0xFF, true, 256},
        RegisterCase{"HPEL.0=0", 0, 0, 0x3C6, 0x3C6, 0xFF, true, 99, true},
        RegisterCase{"HIDDENPEL=absent", 0, 0, 0x3C6, 0x3C6, 0xFF, true, 197, true}));

TEST(IndexFault, IndexRegisterThatDropsABitDoesNotHoldTheIndex) {
    ChipRig bad("KT-50X", {"GRIDX.6=0"});
    bad.unlock();
    // The message gives the index in decimal: 50h is 80. It is the sole entry, so a lost index is
    // reported once and not as a run of failing data values.
    EXPECT_EQ(check_register(bad, 0x3CE, 0x50, 0x3CF, 0x3CF, 0xFF, true),
              std::vector<std::string>{"index 80 not held"});
    // With bit 6 dropped, GR50 writes land in GR10.
    bad.gr(0x50, 0xA5);
    // Index 10h has bit 6 clear, so the faulty index register holds it correctly and the read
    // reaches GR10 itself.
    bad.out(0x3CE, 0x10);
    EXPECT_EQ(bad.in(0x3CF), 0xA5);
    // Index 08h has no bit 6 to lose, so the same fault must stay unseen here.
    EXPECT_TRUE(check_register(bad, 0x3CE, 0x08, 0x3CF, 0x3CF, 0xFF, true).empty());
}

TEST(IndexFault, IndexRegisterIgnoringWritesKeepsItsOldIndex) {
    ChipRig bad("KT-50X", {"CRIDX=ro"});
    bad.out(0x3D4, 0x0C);
    // The index before the write was 00h; 0Ch would mean that the write had been taken.
    EXPECT_EQ(bad.in(0x3D4), 0x00);
}

TEST(ProtectionFault, CrtcProtectionBrokenLetsProtectedRegistersChange) {
    // The pass with the fault absent proves that the protection is in force, without which the
    // other pass would show nothing.
    for (const bool broken : {false, true}) {
        ChipRig rig("KT-50X", broken ? std::vector<std::string>{"CRPROTECT=off"} : std::vector<std::string>{});
        rig.cr(0x00, 0x5F);
        // CR00 must receive 5Fh before this line. Once bit 7 of CR11 is set, a good board refuses
        // writes to CR00, so A0h below is dropped there and 5Fh stays.
        rig.cr(0x11, 0x80);
        rig.cr(0x00, 0xA0);
        EXPECT_EQ(rig.cr(0x00), broken ? 0xA0 : 0x5F) << "broken=" << broken;
    }
}

TEST(ProtectionFault, PaletteProtectionBrokenLetsPaletteChangeWhileDisplayOwnsIt) {
    for (const bool broken : {false, true}) {
        ChipRig rig("KT-50X", broken ? std::vector<std::string>{"ARPROTECT=off"} : std::vector<std::string>{});
        rig.ar(0x03, 0x15);
        // Index 23h is entry 03h with bit 5 set, which gives the palette to the display. A good
        // board then ignores 2Ah and keeps the 15h written with bit 5 clear.
        rig.ar(0x23, 0x2A);
        EXPECT_EQ(rig.ar(0x03), broken ? 0x2A : 0x15) << "broken=" << broken;
    }
}

TEST(AttributeFault, StuckBitInAnAttributeRegister) {
    ChipRig bad("KT-50X", {"AR10.0=1"});
    // Index 30h is AR10 with bit 5 of the index set. Writing zero leaves the stuck bit as the only
    // one that can read 1.
    bad.ar(0x30, 0x00);
    EXPECT_EQ(bad.ar(0x30), 0x01);
    ChipRig good;
    good.ar(0x30, 0x00);
    EXPECT_EQ(good.ar(0x30), 0x00);
}

TEST(DacFault, StateRegisterReadingAFixedValue) {
    ChipRig bad("KT-50X", {"DACSTATE=03"});
    ChipRig good;
    for (ChipRig* rig : {&good, &bad}) {
        rig->out(0x3C7, 0);
        rig->in(0x3C7);
        // The write to 3C8h has to come last: it leaves the DAC set for writing, the state in
        // which a good board reads 00h and so differs from the fixed 03h.
        rig->out(0x3C8, 0);
    }
    EXPECT_EQ(good.in(0x3C7), 0x00);
    EXPECT_EQ(bad.in(0x3C7), 0x03);
}

struct DacCase {
    const char* fault;
    uint8_t entry;
    uint8_t written[3];
    uint8_t read[3];
};
void PrintTo(const DacCase& c, std::ostream* os) { *os << c.fault; }

class DacBitFault : public ::testing::TestWithParam<DacCase> {};

TEST_P(DacBitFault, ComponentReadsWithTheStuckBit) {
    const DacCase& c = GetParam();
    ChipRig rig("KT-50X", {c.fault});
    rig.out(0x3C8, c.entry);
    for (uint8_t v : c.written) rig.out(0x3C9, v);
    // Writing the read address starts again at red, so the three reads below return the components
    // in the order in which they were written.
    rig.out(0x3C7, c.entry);
    uint8_t got[3];
    for (uint8_t& v : got) v = rig.in(0x3C9);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 3), std::vector<uint8_t>(c.read, c.read + 3));
}

// The written values make the stuck bit visible: 20h has only bit 5 set, so red.5=0 turns it into
// 00h, and 03h with bit 2 forced high reads 07h. Entry 1 under a fault of entry 0 checks that the
// neighbour is left alone, while 80h and FFh check that * reaches the upper entries.
INSTANTIATE_TEST_SUITE_P(
    Entries, DacBitFault,
    ::testing::Values(DacCase{"DAC[0].red.5=0", 0, {0x20, 0x20, 0x20}, {0x00, 0x20, 0x20}},
                      DacCase{"DAC[0].red.5=0", 1, {0x20, 0x20, 0x20}, {0x20, 0x20, 0x20}},
                      DacCase{"DAC[*].green.0=1", 0x80, {0x00, 0x00, 0x00}, {0x00, 0x01, 0x00}},
                      DacCase{"DAC[*].green.0=1", 0xFF, {0x3F, 0x3E, 0x3F}, {0x3F, 0x3F, 0x3F}},
                      DacCase{"DAC[7].blue.2=1", 7, {0x01, 0x02, 0x03}, {0x01, 0x02, 0x07}}));

TEST(StatusFault, FixedValueAndStuckRetraceBit) {
    struct Case {
        const char* fault;
        bool sees_retrace, sees_blank, sees_active;
    };
    // With bit 3 stuck low, retrace samples still have bit 0 set and count as blank. With bit 0
    // stuck high, no sample is left to count as active.
    const Case cases[] = {
        {"STATUS=01", false, true, false},
        {"STATUS=09", true, false, false},
        {"STATUS.3=0", false, true, true},
        {"STATUS.0=1", true, true, false},
    };
    for (const Case& c : cases) {
        ChipRig rig("KT-50X", {c.fault});
        // A 640x480-like raster: 800 x 525 at 25 MHz.
        const uint8_t crtc[25] = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0, 0, 0,
                                  0,    0,    0,    0xEA, 0x8C, 0xDF, 0x28, 0,    0xE7, 0x04, 0xE3, 0xFF};
        rig.out(0x3C2, 0xE3);
        rig.sr(0x01, 0x01);
        // Ascending order matters: CR11 gets 8Ch, whose bit 7 protects CR00 to CR07, and by then
        // those are loaded.
        for (uint8_t i = 0; i < 25; ++i) rig.cr(i, crtc[i]);
        int v = 0, a = 0, h = 0;
        // 30000 steps of 1000 ns cover 30 ms, more than one frame of 800 x 525 clocks at 25 MHz
        // (16.8 ms), so each phase comes up whatever the starting point.
        for (int i = 0; i < 30000; ++i) {
            const uint8_t s = rig.in(0x3DA);
            rig.clock.advance_ns(1000);
            // Retrace is tested first because bit 0 may be set at the same time; STATUS=09
            // therefore counts as retrace only.
            if (s & 0x08) ++v;
            else if (s & 0x01) ++a;
            else ++h;
        }
        EXPECT_EQ(v > 0, c.sees_retrace) << c.fault;
        EXPECT_EQ(a > 0, c.sees_blank) << c.fault;
        EXPECT_EQ(h > 0, c.sees_active) << c.fault;
    }
}

TEST(VramFault, BitStuckInOnePlaneAtOneAddress) {
    ChipRig rig("KT-50X", {"VRAM[1F2A0].plane2.3=0"});
    // Planar addressing, write mode 0, all planes; bank 1 of 64 KB in 4 KB units.
    rig.sr(0x04, 0x06);
    rig.sr(0x02, 0x0F);
    rig.gr(0x05, 0x00);
    rig.gr(0x06, 0x05);
    rig.unlock();
    rig.gr(0x09, 0x10);
    // Bank 10h times 4 KB is 10000h, plus F2A0h gives 1F2A0h, the faulty offset. The next address
    // is the control.
    rig.mem(0xA0000 + 0xF2A0, 0xFF);
    rig.mem(0xA0000 + 0xF2A1, 0xFF);
    const uint8_t expected[4][2] = {{0xFF, 0xFF}, {0xFF, 0xFF}, {0xF7, 0xFF}, {0xFF, 0xFF}};
    for (uint8_t plane = 0; plane < 4; ++plane) {
        // GR04 picks the plane that a read returns, so each plane is checked by itself; FFh
        // without bit 3 is F7h.
        rig.gr(0x04, plane);
        EXPECT_EQ(rig.mem(0xA0000 + 0xF2A0), expected[plane][0]) << "plane " << int(plane);
        EXPECT_EQ(rig.mem(0xA0000 + 0xF2A1), expected[plane][1]) << "plane " << int(plane);
    }
    // The interleaved bytes show it too.
    EXPECT_EQ(rig.chip.vram()[0x1F2A0 * 4 + 2], 0xF7);
}

TEST(VramFault, BoardCannotBeBuiltWithAnAddressBeyondItsMemory) {
    // 256 KB in four planes gives offsets 0 to FFFFh, so FFFFFh lies outside and the constructor
    // must throw.
    EXPECT_THROW(ChipRig("KT-50X", {"VRAM[FFFFF].plane0.0=1"}, 256), std::invalid_argument);
}

}  // namespace

namespace {

TEST(InputBitFault, EepromDataLineStuckLow) {
    chip_test::ChipRig bad("KT-50X", {"SR08.7=0"});
    bad.unlock();
    bad.sr(0x08, 0x20);
    // Bit 7 is an input, not a stored bit, so the fault has to act on what is read and not on what
    // was written.
    EXPECT_EQ(bad.sr(0x08), 0x20) << "the open line would read 1";
}

}  // namespace

namespace {

// One fault on every index of a register space: each keeps its own slot
// (the 256th used to wrap to "no fault" and read before the table).
TEST(FaultTable, EveryIndexOfASpaceHoldsItsOwnFault) {
    std::vector<sim::Fault> faults;
    for (int index = 0; index < 256; ++index) {
        char text[16];
        // The bit cycles with the index, for example CR0A.2=1 for index 10, so adjacent slots
        // carry different faults.
        std::snprintf(text, sizeof text, "CR%02X.%d=1", index, index % 8);
        sim::Fault fault;
        std::string why;
        ASSERT_TRUE(sim::parse_fault(text, fault, why)) << why;
        faults.push_back(fault);
    }
    const sim::BoardFaults compiled = sim::compile_faults(faults);
    for (int index = 0; index < 256; ++index) {
        const auto i = static_cast<uint8_t>(index);
        ASSERT_NE(compiled.crtc.find(i), nullptr) << index;
        // Applied to zero, the fault yields just its own bit: index 10 gives 1 << 2, which is 4.
        EXPECT_EQ(compiled.crtc.apply(i, 0x00), 1 << (index % 8)) << index;
    }
}

}  // namespace
