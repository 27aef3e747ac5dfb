// Register side effects a good board shows through its ports: CRTC write
// protection, the attribute flip-flop and palette source, the I/O address
// select, the SR06 unlock, read-only and input bits, and the DAC.
#include <gtest/gtest.h>

#include "chip/eeprom_pins.h"
#include "chip_rig.h"

namespace {

using chip_test::ChipRig;

// Sets a register to a known value, tries an access that the chip must refuse, redirect or mask,
// and reads back; several tests then lift the condition to show the same access working. Each test
// builds its own ChipRig, so it starts from a new chip. Order matters inside a test because some
// reads have effects: a status read resets the attribute flip-flop, and reads of the PEL mask are
// counted towards opening the hidden register. Tests that name a model pin down where that chip
// differs.
class CrtcProtection : public ::testing::TestWithParam<uint8_t> {};

TEST_P(CrtcProtection, ProtectedRegisterKeepsItsValue) {
    const uint8_t i = GetParam();
    ChipRig rig;
    rig.cr(i, 0x5A);
    rig.cr(0x11, 0x80);
    const uint8_t v = rig.cr(i);
    // The second write must differ from the kept value in every protected bit. In CR07 bit 4 stays
    // writable under protection, so it is left as it was: 5Ah becomes B5h there, and A5h in the
    // other registers.
    const uint8_t w = i == 7 ? static_cast<uint8_t>(v ^ 0xEF) : static_cast<uint8_t>(~v);
    rig.cr(i, w);
    EXPECT_EQ(rig.cr(i), v);
    rig.cr(0x11, 0x00);
    // The same write now gets through, which shows that the protection bit held the value before
    // and not a read-only register.
    rig.cr(i, w);
    EXPECT_EQ(rig.cr(i), w);
}

// The end of the range is exclusive, so this runs registers 0 to 7.
INSTANTIATE_TEST_SUITE_P(CR00toCR07, CrtcProtection, ::testing::Range<uint8_t>(0, 8));

TEST(CrtcProtectionBits, LineCompareBitOfCr07StaysWritable) {
    ChipRig rig;
    rig.cr(0x07, 0x00);
    rig.cr(0x11, 0x80);
    rig.cr(0x07, 0xFF);
    EXPECT_EQ(rig.cr(0x07), 0x10);
    // Registers above CR07 and CR11 itself are not protected.
    rig.cr(0x09, 0x4F);
    EXPECT_EQ(rig.cr(0x09), 0x4F);
    rig.cr(0x11, 0x0E);
    EXPECT_EQ(rig.cr(0x11), 0x0E);
}

TEST(IoSelect, MiscBitZeroMovesCrtcAndStatus) {
    ChipRig rig;
    rig.out(0x3C2, 0x66);
    // With bit 0 of 66h clear the CRTC answers at 3B4h, and the port pair at 3D4h is open and
    // reads FFh.
    EXPECT_FALSE(rig.chip.decodes_port(0x3D4));
    EXPECT_TRUE(rig.chip.decodes_port(0x3B4));
    rig.write_reg(0x3B4, 0x0C, 0x12);
    EXPECT_EQ(rig.read_reg(0x3B4, 0x0C), 0x12);
    EXPECT_EQ(rig.in(0x3D5), 0xFF);
    rig.out(0x3C2, 0x67);
    // Both addresses lead to one register set: the 12h written through 3B4h is still there after
    // the switch to 3D4h.
    EXPECT_EQ(rig.read_reg(0x3D4, 0x0C), 0x12);
    EXPECT_EQ(rig.in(0x3BA), 0xFF);
    // Feature control is written at the status port of the selected set.
    rig.out(0x3BA, 0x08);
    EXPECT_EQ(rig.in(0x3CA), 0x00);
    rig.out(0x3DA, 0x08);
    EXPECT_EQ(rig.in(0x3CA), 0x08);
}

TEST(AttributeController, FlipFlopAlternatesAndStatusReadResetsIt) {
    ChipRig rig;
    rig.in(0x3DA);
    rig.out(0x3C0, 0x31);  // index AR11, palette source on
    rig.out(0x3C0, 0x04);  // data
    rig.out(0x3C0, 0x32);  // index again: the flip-flop went back
    EXPECT_EQ(rig.in(0x3C0), 0x32);
    rig.in(0x3DA);         // now a pending data write is dropped...
    rig.out(0x3C0, 0x31);  // ...and this is an index
    EXPECT_EQ(rig.in(0x3C0), 0x31);
    EXPECT_EQ(rig.in(0x3C1), 0x04);
}

TEST(AttributeController, PaletteSourceBitBlocksPaletteWritesOnly) {
    ChipRig rig;
    rig.ar(0x05, 0x15);
    // 25h is index 05h with the palette source bit set, so 2Ah must be lost and the earlier 15h
    // remain.
    rig.ar(0x25, 0x2A);
    EXPECT_EQ(rig.ar(0x05), 0x15);
    rig.ar(0x33, 0x07);  // AR13 with bit 5 set is written
    EXPECT_EQ(rig.ar(0x13), 0x07);
    // The program's own check, which must leave a good board unchanged.
    rig.in(0x3DA);
    const uint8_t saved = rig.in(0x3C0);
    rig.in(0x3DA);
    rig.out(0x3C0, 0x20);
    rig.in(0x3DA);
    for (uint8_t i = 0; i < 16; ++i) {
        rig.out(0x3C0, static_cast<uint8_t>(i | 0x20));
        const uint8_t v = rig.in(0x3C1);
        // Reading 3C1h leaves the flip-flop alone, so this write is taken as data for the index
        // just selected. It also returns the flip-flop to index for the next round.
        rig.out(0x3C0, static_cast<uint8_t>(~v));
        EXPECT_EQ(rig.in(0x3C1), v) << "AR" << int(i);
    }
    // The last data write left the flip-flop at index, so this restores both the index and the
    // palette source bit.
    rig.out(0x3C0, saved);
}

TEST(Unlock, Sr06ReadsTheKeyOnlyWhileUnlocked) {
    ChipRig rig;
    EXPECT_EQ(rig.sr(0x06), 0x0F);
    rig.sr(0x09, 0x55);
    // Reads work while locked, as the last check shows, so 00h means that the write was lost and
    // not that the register is hidden.
    EXPECT_EQ(rig.sr(0x09), 0x00) << "locked extended registers ignore writes";
    rig.unlock();
    EXPECT_EQ(rig.sr(0x06), 0x12);
    rig.sr(0x09, 0x55);
    EXPECT_EQ(rig.sr(0x09), 0x55);
    rig.sr(0x06, 0x00);
    EXPECT_EQ(rig.sr(0x06), 0x0F);
    EXPECT_EQ(rig.sr(0x09), 0x55) << "still readable when locked";
}

TEST(Unlock, Kt101HasNoExtendedRegisters) {
    ChipRig rig("KT-101");
    rig.out(0x3C4, 0x06);
    rig.out(0x3C5, 0x12);
    EXPECT_NE(rig.in(0x3C5), 0x12);
    for (uint8_t i : {0x09, 0x1F}) {
        rig.sr(i, 0x33);
        EXPECT_EQ(rig.sr(i), 0x00);
    }
    rig.gr(0x09, 0x33);
    EXPECT_EQ(rig.gr(0x09), 0x00);
    rig.gr(0x00, 0xFF);
    EXPECT_EQ(rig.gr(0x00), 0x0F) << "only four planes of set/reset";
}

TEST(ReadOnlyBits, Sr1fRevisionAndSr16Nibble) {
    struct Case {
        const char* model;
        uint8_t sr1f_after_write;
    };
    // The KT-201 keeps 05h; the revision B takes the new value.
    for (const Case& c : {Case{"KT-201", 0x05}, Case{"KT-201-B", 0x1D}}) {
        ChipRig rig(c.model);
        rig.unlock();
        const uint8_t v = rig.sr(0x1F);
        // Adding 1 always changes the value, so a kept byte and an accepted one cannot be
        // confused.
        rig.sr(0x1F, static_cast<uint8_t>(v + 1));
        EXPECT_EQ(rig.sr(0x1F), c.sr1f_after_write) << c.model;
    }
    ChipRig rig("KT-205");
    rig.unlock();
    const uint8_t nibble = rig.sr(0x16) & 0xF0;
    rig.sr(0x16, 0x0A);
    EXPECT_EQ(rig.sr(0x16), nibble | 0x0A);
    // The high nibble written here, Fh, must be dropped: the chip keeps its own upper four bits
    // and takes only the 5.
    rig.sr(0x16, 0xF5);
    EXPECT_EQ(rig.sr(0x16), nibble | 0x05);
}

// Records the bytes the chip drives, in order, and lets the test choose the level that the chip
// reads back on the data line.
class FakeEeprom : public sim::EepromPins {
public:
    void drive(uint8_t sr08) override { driven.push_back(sr08); }
    bool data_out() const override { return level; }
    std::vector<uint8_t> driven;
    bool level = false;
};

TEST(Sr08, BitSevenIsTheEepromDataLine) {
    ChipRig rig;
    rig.unlock();
    rig.sr(0x08, 0x00);
    EXPECT_EQ(rig.sr(0x08), 0x80) << "an open line reads 1";
    FakeEeprom eeprom;
    rig.chip.attach_eeprom(&eeprom);
    rig.sr(0x08, 0x33);
    rig.sr(0x08, 0xB7);
    EXPECT_EQ(eeprom.driven, (std::vector<uint8_t>{0x33, 0xB7}));
    // Bit 7 was written as 1 but follows the EEPROM's low line, so B7h reads back as 37h; raising
    // the line alone gives B7h again.
    EXPECT_EQ(rig.sr(0x08), 0x37);
    eeprom.level = true;
    EXPECT_EQ(rig.sr(0x08), 0xB7);
    // The KT-30x EEPROM clock (bit 2) is driven but reads back 0.
    ChipRig kt302("KT-302");
    kt302.unlock();
    kt302.sr(0x08, 0x37);
    // The mask leaves out the data line in bit 7, so only the loss of bit 2 is seen: 37h becomes
    // 33h.
    EXPECT_EQ(kt302.sr(0x08) & 0x7F, 0x33);
}

TEST(Dac, ComponentsAutoIncrementThroughEntries) {
    ChipRig rig;
    rig.out(0x3C8, 0xFE);
    for (uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) rig.out(0x3C9, v);  // FEh, FFh and wraps to 00h
    // Nine components fill three entries, and the index has already moved past 00h to the next
    // one.
    EXPECT_EQ(rig.in(0x3C8), 0x01);
    rig.out(0x3C7, 0xFE);
    for (uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(rig.in(0x3C9), v);
}

TEST(Dac, EntryChangesOnlyWhenAllThreeComponentsArrive) {
    ChipRig rig;
    rig.out(0x3C8, 0x10);
    for (uint8_t v : {0x11, 0x12, 0x13}) rig.out(0x3C9, v);
    rig.out(0x3C8, 0x10);
    rig.out(0x3C9, 0x3F);
    rig.out(0x3C9, 0x3F);
    rig.out(0x3C8, 0x20);  // a new index drops the half-written colour
    rig.out(0x3C7, 0x10);
    // Had the two stray components been stored as they came, this would read 3Fh, 3Fh, 13h.
    for (uint8_t v : {0x11, 0x12, 0x13}) EXPECT_EQ(rig.in(0x3C9), v);
}

TEST(Dac, ComponentsAreSixBits) {
    ChipRig rig;
    rig.out(0x3C8, 0x01);
    for (uint8_t v : {0xFF, 0x40, 0x7F}) rig.out(0x3C9, v);
    rig.out(0x3C7, 0x01);
    // Bits 6 and 7 are dropped and the value is not clamped, so 40h comes back as 00h and 7Fh as
    // 3Fh.
    for (uint8_t v : {0x3F, 0x00, 0x3F}) EXPECT_EQ(rig.in(0x3C9), v);
}

TEST(Dac, StateTellsWhichIndexWasWrittenLast) {
    ChipRig rig;
    rig.out(0x3C7, 0x00);
    EXPECT_EQ(rig.in(0x3C7), 0x03);
    rig.out(0x3C8, 0x00);
    EXPECT_EQ(rig.in(0x3C7), 0x00);
}

TEST(HiddenPel, FourReadsOfThePelMaskOpenTheHiddenRegister) {
    ChipRig rig;
    rig.out(0x3C6, 0xFF);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.in(0x3C6), 0xFF);
    rig.out(0x3C6, 0x5A);  // fifth access: hidden register
    EXPECT_EQ(rig.chip.state().pel_mask, 0xFF) << "the PEL mask kept its value";
    for (int i = 0; i < 4; ++i) rig.in(0x3C6);
    // The mask still holds FFh, so 5Ah can only come from the hidden register.
    EXPECT_EQ(rig.in(0x3C6), 0x5A);
    EXPECT_EQ(rig.chip.state().hidden_pel, 0x5A);
}

TEST(HiddenPel, AnyOtherDacAccessRestartsTheCount) {
    ChipRig rig;
    rig.out(0x3C6, 0xFF);
    for (int i = 0; i < 3; ++i) rig.in(0x3C6);
    rig.in(0x3C8);
    // This is the fourth read of 3C6h in all but the first since the access to 3C8h, so the next
    // write still goes to the PEL mask.
    rig.in(0x3C6);
    rig.out(0x3C6, 0x5A);
    EXPECT_EQ(rig.chip.state().pel_mask, 0x5A);
    EXPECT_EQ(rig.chip.state().hidden_pel, 0x00);
}

TEST(HiddenPel, Kt101HasNone) {
    ChipRig rig("KT-101");
    for (int i = 0; i < 4; ++i) rig.in(0x3C6);
    rig.out(0x3C6, 0x5A);
    EXPECT_EQ(rig.chip.state().pel_mask, 0x5A);
}

}  // namespace
