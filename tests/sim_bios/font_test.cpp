// The character sets: their contents, where function 11h reports them,
// and loading them into plane 2.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bios/font_data.h"
#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

struct FontSet {
    const uint8_t* glyphs;
    unsigned height;
    uint8_t bh;  // function 1130h selector
};

const FontSet SETS[] = {{sim::fonts::FONT_8X8, 8, 0x03},
                        {sim::fonts::FONT_8X14, 14, 0x02},
                        {sim::fonts::FONT_8X16, 16, 0x06}};

std::vector<uint8_t> glyph(const FontSet& set, unsigned code) {
    return {set.glyphs + code * set.height, set.glyphs + (code + 1) * set.height};
}

TEST(Fonts, EveryCodeHasItsOwnGlyph) {
    for (const FontSet& set : SETS) {
        std::map<std::vector<uint8_t>, unsigned> seen;
        for (unsigned code = 0; code < 256; ++code) {
            const std::vector<uint8_t> g = glyph(set, code);
            const bool blank = std::all_of(g.begin(), g.end(), [](uint8_t b) { return b == 0; });
            // NUL, space and the no-break space at FFh are the blanks.
            EXPECT_EQ(blank, code == 0x00 || code == 0x20 || code == 0xFF) << set.height << " rows, code " << code;
            if (blank) continue;
            auto [it, fresh] = seen.emplace(g, code);
            // The two centred dots F9h and FAh may coincide at 8 rows.
            if (!fresh && !(set.height == 8 && it->second == 0xF9 && code == 0xFA)) {
                ADD_FAILURE() << set.height << " rows: code " << code << " repeats code " << it->second;
            }
        }
    }
}

TEST(Fonts, LineAndBlockCharactersReachTheCellEdges) {
    for (const FontSet& set : SETS) {
        const std::vector<uint8_t> horizontal = glyph(set, 0xC4), vertical = glyph(set, 0xB3),
                                   cross = glyph(set, 0xC5), full = glyph(set, 0xDB), upper = glyph(set, 0xDF);
        EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0xFF), 1) << set.height;
        EXPECT_NE(vertical.front(), 0) << set.height;
        EXPECT_EQ(vertical.front(), vertical.back()) << set.height;
        EXPECT_NE(cross.front() & cross.back(), 0) << set.height;
        EXPECT_TRUE(std::all_of(full.begin(), full.end(), [](uint8_t b) { return b == 0xFF; })) << set.height;
        EXPECT_EQ(upper.front(), 0xFF);
        EXPECT_EQ(upper.back(), 0x00);
        // Double lines: two strokes where a single line has one.
        const std::vector<uint8_t> double_vertical = glyph(set, 0xBA);
        EXPECT_EQ(__builtin_popcount(double_vertical.front()), 2) << set.height;
        EXPECT_EQ(__builtin_popcount(vertical.front()), 1) << set.height;
    }
}

TEST(Fonts, FontInformationPointsIntoTheRom) {
    for (const FontSet& set : SETS) {
        BiosRig rig;
        REGS r;
        r.ax = 0x1130;
        r.bx = static_cast<uint16_t>(set.bh << 8);
        rig.bios.int10(r);
        EXPECT_EQ(r.es, 0xC000);
        EXPECT_EQ(r.cx, 16) << "CX is the current character height (mode 3)";
        EXPECT_EQ(r.dl(), 24);
        const uint32_t at = sim::linear_address(r.es, r.bp);
        for (unsigned i = 0; i < 256 * set.height; ++i) {
            ASSERT_EQ(rig.bus.mem_read(at + i), set.glyphs[i]) << "set with BH=" << int(set.bh) << " byte " << i;
        }
    }
}

TEST(Fonts, VectorsNameTheGraphicsSets) {
    BiosRig rig;
    rig.set_mode(0x12);  // 16-line characters
    REGS r;
    r.ax = 0x1130;
    r.bx = 0x0100;  // vector 43h
    rig.bios.int10(r);
    REGS r16;
    r16.ax = 0x1130;
    r16.bx = 0x0600;
    rig.bios.int10(r16);
    EXPECT_EQ(r.es, r16.es);
    EXPECT_EQ(r.bp, r16.bp);
    r.ax = 0x1130;
    r.bx = 0x0000;  // vector 1Fh: the upper half of the 8x8 set
    rig.bios.int10(r);
    EXPECT_EQ(sim::linear_address(r.es, r.bp), 0xC0000u + sim::bios::rom::FONT_8X8 + 128 * 8);
}

TEST(Fonts, EightByEightMakesFiftyRows) {
    BiosRig rig;
    rig.call(0x1112, 0x0000);
    EXPECT_EQ(rig.bda(0x84), 49);
    EXPECT_EQ(rig.bda_word(0x85), 8);
    EXPECT_EQ(rig.state().crtc[0x09] & 0x1F, 7);
    EXPECT_EQ(rig.bda_word(0x4C), 0x1F00 + 0x100);
    // The 8x8 glyph of 'A' in block 0 of plane 2.
    for (unsigned line = 0; line < 8; ++line) {
        EXPECT_EQ(rig.plane(2, 0x41 * 32 + line), sim::fonts::FONT_8X8[0x41 * 8 + line]);
    }
    rig.print(std::string(49, '\n'));
    EXPECT_EQ(rig.call(0x0300).dx >> 8, 49) << "teletype uses all 50 rows";
}

TEST(Fonts, LoadIntoASecondBlockAndSelectIt) {
    BiosRig rig;
    rig.call(0x1102, 0x0001);  // 8x8 into block 1
    for (unsigned line = 0; line < 8; ++line) {
        EXPECT_EQ(rig.plane(2, 0x4000 + 0x41 * 32 + line), sim::fonts::FONT_8X8[0x41 * 8 + line]);
    }
    EXPECT_EQ(rig.bda_word(0x85), 16) << "AL=02h loads without changing the character height";
    rig.call(0x1103, 0x0004);
    EXPECT_EQ(rig.state().seq[0x03], 0x04);
    // The text-mode access path is back afterwards.
    EXPECT_EQ(rig.state().seq[0x02], 0x03);
    EXPECT_EQ(rig.state().seq[0x04], 0x02);
    EXPECT_EQ(rig.state().gc[0x05], 0x10);
    EXPECT_EQ(rig.state().gc[0x06], 0x0E);
    rig.print("Q");
    EXPECT_EQ(rig.text_char(0, 0), 'Q');
}

TEST(Fonts, UserGlyphsFromMemory) {
    BiosRig rig;
    const uint32_t table = 0x20000;
    for (unsigned i = 0; i < 2 * 16; ++i) rig.bus.ram[table + i] = static_cast<uint8_t>(i + 1);
    REGS r;
    r.ax = 0x1100;
    r.bx = 0x1000;  // 16 bytes per glyph, block 0
    r.cx = 2;
    r.dx = 0x80;
    r.es = 0x2000;
    r.bp = 0;
    rig.bios.int10(r);
    EXPECT_EQ(rig.plane(2, 0x80 * 32), 1);
    EXPECT_EQ(rig.plane(2, 0x81 * 32 + 15), 32);
    EXPECT_EQ(rig.plane(2, 0x82 * 32), sim::fonts::FONT_8X16[0x82 * 16]) << "only CX glyphs change";
}

}  // namespace

namespace {

// A user table that claims more glyphs than fit after the first code, or
// rows taller than a cell, fills the cells up to code FFh and row 31.
TEST(Fonts, OversizedUserTableStaysInsideItsBlock) {
    BiosRig rig;
    const uint32_t table = 0x20000;
    for (unsigned i = 0; i < 2 * 33; ++i) rig.bus.ram[table + i] = static_cast<uint8_t>(0x80 + i);
    REGS r;
    r.ax = 0x1100;
    r.bx = 0x2101;  // 33 rows per glyph, block 1
    r.cx = 0xFFFF;
    r.dx = 0xFE;
    r.es = 0x2000;
    rig.bios.int10(r);
    EXPECT_EQ(rig.plane(2, 0x4000 + 0xFE * 32), 0x80);
    EXPECT_EQ(rig.plane(2, 0x4000 + 0xFE * 32 + 31), 0x80 + 31);
    EXPECT_EQ(rig.plane(2, 0x4000 + 0xFF * 32), 0x80 + 33) << "glyphs are 33 bytes apart in the table";
    EXPECT_EQ(rig.plane(2, 0x6000), 0) << "nothing past the block";
    r.ax = 0x1100;
    r.dx = 0x1234;  // first code outside the set: nothing happens
    rig.bios.int10(r);
    EXPECT_EQ(rig.plane(2, 0x4000 + 0xFE * 32), 0x80);
}

}  // namespace
