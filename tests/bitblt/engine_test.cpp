// The simulated BitBLT engine against hand-worked transfers.
#include <gtest/gtest.h>

#include <cmath>

#include "bitblt/engine_rig.h"

namespace {

using Blt = EngineRig::Blt;

// Source 0Ch and destination 0Ah hold every pair of bits (bits 3-0: S D =
// 11, 10, 01, 00; bits 7-4: 00), so the result's low nibble spells the
// function's truth table and its high nibble repeats f(0, 0).
struct RopCase {
    uint8_t code;
    uint8_t result;
};
// The low nibbles run from 0 to F, so the sixteen functions of two bits are covered. For 0x90 just
// the pair 00 gives 1: the low nibble is 0001, and the high nibble, made of 00 pairs, is F, hence
// F1.
constexpr RopCase ROP_CASES[] = {
    {0x00, 0x00}, {0x90, 0xF1}, {0x50, 0x02}, {0xD0, 0xF3}, {0x09, 0x04}, {0x0B, 0xF5}, {0x59, 0x06}, {0xDA, 0xF7},
    {0x05, 0x08}, {0x95, 0xF9}, {0x06, 0x0A}, {0xD6, 0xFB}, {0x0D, 0x0C}, {0xAD, 0xFD}, {0x6D, 0x0E}, {0x0E, 0xFF},
};

TEST(BltEngine, EachRasterOperationOnASmallBox) {
    for (const RopCase& c : ROP_CASES) {
        EngineRig rig;
        for (uint32_t line = 0; line < 2; ++line) {
            rig.poke(line * 16, {0x0C, 0x0C, 0x0C});
            // The fourth byte, 77h, lies just outside the 3-byte box and must survive, which
            // catches a width that is off by one.
            rig.poke(0x100 + line * 16, {0x0A, 0x0A, 0x0A, 0x77});
        }
        // The fields are width, height, destination pitch, source pitch, destination, source, mode
        // and raster code. Width and height are true sizes here; start() subtracts the one that
        // the registers want.
        rig.run({3, 2, 16, 16, 0x100, 0, 0x00, c.code});
        for (uint32_t line = 0; line < 2; ++line) {
            EXPECT_EQ(rig.bytes(0x100 + line * 16, 4), (std::vector<uint8_t>{c.result, c.result, c.result, 0x77}))
                << "ROP " << std::hex << int(c.code) << " line " << line;
        }
    }
}

TEST(BltEngine, UnknownRasterCodeCopies) {
    EngineRig rig;
    rig.poke(0, {0x5A});
    rig.poke(0x40, {0xFF});
    // 33h is not among the codes in ROP_CASES. The source 5Ah replaces FFh, so the engine falls
    // back to a plain copy.
    rig.run({1, 1, 16, 16, 0x40, 0, 0x00, 0x33});
    EXPECT_EQ(rig.at(0x40), 0x5A);
}

// A 4x3 box at (0, 0), pitch 16, copied one line down and one byte right.
std::vector<uint8_t> box_rows(EngineRig& rig, uint32_t base) {
    std::vector<uint8_t> out;
    for (uint32_t line = 0; line < 3; ++line)
        for (uint8_t b : rig.bytes(base + line * 16, 4)) out.push_back(b);
    return out;
}

void draw_numbered_box(EngineRig& rig) {
    for (uint32_t line = 0; line < 3; ++line)
        for (uint32_t x = 0; x < 4; ++x) rig.poke(line * 16 + x, static_cast<uint8_t>(0x10 * (line + 1) + x));
}

TEST(BltEngine, DecrementCopiesAnOverlappingBoxWhole) {
    EngineRig rig;
    draw_numbered_box(rig);
    const std::vector<uint8_t> original = box_rows(rig, 0);
    // Both addresses name the last byte: (3, 2) and (4, 3).
    rig.run({4, 3, 16, 16, 3 * 16 + 4, 2 * 16 + 3, 0x01, 0x0D});
    EXPECT_EQ(box_rows(rig, 17), original);
}

TEST(BltEngine, ForwardCopyDownOverItsOwnSourceSmears) {
    EngineRig rig;
    draw_numbered_box(rig);
    rig.run({4, 3, 16, 16, 17, 0, 0x00, 0x0D});
    // Lines 1 and 2 of the source were overwritten before they were read.
    EXPECT_EQ(box_rows(rig, 17), (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0x20, 0x10, 0x11, 0x12, 0x30,
                                                        0x20, 0x10, 0x11}));
}

TEST(BltEngine, SidewaysOverlapWithinALineIsSafe) {
    EngineRig rig;
    rig.poke(0, {1, 2, 3, 4, 5});
    rig.run({5, 1, 16, 16, 2, 0, 0x00, 0x0D});
    // A line behaves as if read whole before it is written. A forward copy byte by byte would pick
    // up its own output and give 1 2 1 2 1 2 1.
    EXPECT_EQ(rig.bytes(0, 7), (std::vector<uint8_t>{1, 2, 1, 2, 3, 4, 5}));
}

TEST(BltEngine, PatternAtEachPixelWidth) {
    for (uint8_t width_bits : {0x00, 0x10, 0x20, 0x30}) {
        // Mode bits 4-5 hold the pixel size minus one: 00h is one byte per pixel, 30h is four.
        const uint32_t pb = 1 + (width_bits >> 4);
        EngineRig rig;
        for (uint32_t i = 0; i < 64 * pb; ++i) rig.poke(i, static_cast<uint8_t>(i + 1));
        const uint32_t width = 20 * pb, dst = 0x1000;
        // The box is 20 pixels by 10 lines, so the 8x8 pattern repeats in both directions and is
        // cut off in the middle. The source pitch is 0, yet the pattern rows lie 8 * pb bytes
        // apart.
        rig.run({width, 10, 0x200, 0, dst, 0, static_cast<uint8_t>(0x40 | width_bits), 0x0D});
        for (uint32_t l = 0; l < 10; ++l)
            for (uint32_t c = 0; c < width; ++c)
                ASSERT_EQ(rig.at(dst + l * 0x200 + c), static_cast<uint8_t>((l % 8) * 8 * pb + c % (8 * pb) + 1))
                    << "pixel bytes " << pb << " line " << l << " byte " << c;
    }
}

TEST(BltEngine, ColourExpansionOfAPatternAtEachPixelWidth) {
    for (uint8_t width_bits : {0x00, 0x10, 0x20, 0x30}) {
        const uint32_t pb = 1 + (width_bits >> 4);
        EngineRig rig;
        const uint8_t rows[8] = {0x80, 0x01, 0xF0, 0x0F, 0xAA, 0x55, 0x00, 0xFF};
        for (uint32_t i = 0; i < 8; ++i) rig.poke(i, rows[i]);
        const uint8_t bg[4] = {0x11, 0x12, 0x13, 0x14}, fg[4] = {0xE1, 0xE2, 0xE3, 0xE4};
        rig.gr(0x0B, 0x04);
        for (int i = 0; i < 4; ++i) {
            // Byte 0 of the colours sits apart from the rest: background in GR00, then GR10, GR12,
            // GR14; foreground in GR01, then GR11, GR13, GR15.
            rig.gr(i == 0 ? 0x00 : static_cast<uint8_t>(0x0E + 2 * i), bg[i]);
            rig.gr(i == 0 ? 0x01 : static_cast<uint8_t>(0x0F + 2 * i), fg[i]);
        }
        const uint32_t width = 16 * pb, dst = 0x1000;
        rig.run({width, 8, 0x100, 0, dst, 0, static_cast<uint8_t>(0xC0 | width_bits), 0x0D});
        for (uint32_t l = 0; l < 8; ++l)
            for (uint32_t c = 0; c < width; ++c) {
                const uint32_t pixel = c / pb;
                const bool set = (rows[l] >> (7 - pixel % 8)) & 1;
                ASSERT_EQ(rig.at(dst + l * 0x100 + c), set ? fg[c % pb] : bg[c % pb])
                    << "pixel bytes " << pb << " line " << l << " byte " << c;
            }
    }
}

TEST(BltEngine, ColourExpansionOfMonochromeMemory) {
    EngineRig rig;
    rig.poke(0, {0xC3, 0x81});  // line 0: 1100 0011 1000 0001
    rig.poke(0x10, {0x00, 0xFF});
    rig.gr(0x00, 0x0F);
    rig.gr(0x01, 0x04);
    // The width counts destination bytes, so 16 pixels of one byte use just two source bytes per
    // line. The source pitch of 10h still applies between lines. A set bit gives GR01 (4), a clear
    // bit GR00 (15).
    rig.run({16, 2, 0x40, 0x10, 0x100, 0, 0x80, 0x0D});
    std::vector<uint8_t> line0 = rig.bytes(0x100, 16), line1 = rig.bytes(0x140, 16);
    EXPECT_EQ(line0, (std::vector<uint8_t>{4, 4, 15, 15, 15, 15, 4, 4, 4, 15, 15, 15, 15, 15, 15, 4}));
    EXPECT_EQ(line1, (std::vector<uint8_t>{15, 15, 15, 15, 15, 15, 15, 15, 4, 4, 4, 4, 4, 4, 4, 4}));
}

TEST(BltEngine, TransparencyKeysBytesByColumnAt8Bits) {
    // KT-50X: four colour bytes GR34-GR37; a KT-205 has two.
    for (const char* model : {"KT-50X", "KT-205"}) {
        EngineRig rig(model);
        rig.poke(0, {0x0F, 0x04, 0x0F, 0x04, 0x04, 0x0F});
        rig.poke(0x40, {9, 9, 9, 9, 9, 9});
        rig.gr(0x34, 0x0F);
        rig.gr(0x35, 0x04);
        rig.gr(0x36, 0x0F);
        // GR36 and GR37 repeat the first pair, so a chip that cycles through four key bytes and
        // one that cycles through two expect the same result.
        rig.gr(0x37, 0x04);
        rig.run({6, 1, 16, 16, 0x40, 0, 0x08, 0x0D});
        // Columns 0, 2, 4 compare with 0Fh, columns 1, 3, 5 with 04h.
        EXPECT_EQ(rig.bytes(0x40, 6), (std::vector<uint8_t>{9, 9, 9, 9, 0x04, 0x0F})) << model;
    }
}

TEST(BltEngine, TransparencyKeysWholePixelsAt16Bits) {
    EngineRig rig;
    rig.poke(0, {0x00, 0xF8, 0xFF, 0xFF, 0x00, 0x00, 0xF8, 0x00});  // F800h, FFFFh, 0000h, 00F8h
    rig.poke(0x40, {1, 1, 1, 1, 1, 1, 1, 1});
    rig.gr(0x34, 0x00);
    rig.gr(0x35, 0xF8);
    rig.run({8, 1, 16, 16, 0x40, 0, 0x18, 0x0D});
    // Just F800h is skipped. 0000h shares the low byte of the key and 00F8h has its bytes swapped;
    // both are written, so a pixel must match as a whole.
    EXPECT_EQ(rig.bytes(0x40, 8), (std::vector<uint8_t>{1, 1, 0xFF, 0xFF, 0x00, 0x00, 0xF8, 0x00}));
}

TEST(BltEngine, SystemSourceDropsTheLinePadding) {
    EngineRig rig;
    rig.start({9, 3, 16, 0, 0x100, 0, 0x04, 0x0D});
    EXPECT_TRUE(rig.busy());
    for (uint32_t i = 0; i < 36; ++i) rig.poke(i, static_cast<uint8_t>(0x80 + i));  // 3 lines of 12 bytes
    EXPECT_FALSE(rig.busy());
    for (uint32_t l = 0; l < 3; ++l) {
        std::vector<uint8_t> expected;
        for (uint32_t x = 0; x < 9; ++x) expected.push_back(static_cast<uint8_t>(0x80 + l * 12 + x));
        expected.push_back(0);  // beyond the box: untouched
        EXPECT_EQ(rig.bytes(0x100 + l * 16, 10), expected) << "line " << l;
    }
    // Afterwards the window is plain memory again (the data went nowhere else).
    EXPECT_EQ(rig.at(0), 0x00);
    rig.poke(0, 0x42);
    EXPECT_EQ(rig.at(0), 0x42);
}

TEST(BltEngine, SystemDestinationDeliversPaddedLines) {
    EngineRig rig;
    rig.poke(0x200, {1, 2, 3, 4, 5});
    rig.poke(0x210, {6, 7, 8, 9, 10});
    rig.start({5, 2, 0, 16, 0, 0x200, 0x02, 0x0D});
    std::vector<uint8_t> got;
    // Reads through the window fetch the result in order. A 5-byte line is filled up with zeros to
    // 8, so two lines take 16 reads, and the engine is idle after the last.
    for (int i = 0; i < 16; ++i) got.push_back(rig.mem(0xA0000 + static_cast<uint32_t>(i)));
    EXPECT_EQ(got, (std::vector<uint8_t>{1, 2, 3, 4, 5, 0, 0, 0, 6, 7, 8, 9, 10, 0, 0, 0}));
    EXPECT_FALSE(rig.busy());
}

TEST(BltEngine, BusyLastsTheTimeTheMemoryClockGives) {
    EngineRig rig;
    const double mclk = 14318180.0 * (rig.sr(0x1F) & 0x3F) / 8.0;
    // 100 x 10, copy: per line 100 x 2 accesses / 4 bytes a cycle + 4 cycles.
    const double expected_ns = 10 * (50 + 4) * 1e9 / mclk;
    rig.start({100, 10, 128, 128, 0x2000, 0, 0x00, 0x0D});
    // Ten lines of 54 cycles make 540 memory clocks. Checking 100 ns before and 100 ns after that
    // point pins the end without depending on how fractions of a nanosecond are rounded.
    rig.clock.advance_ns(static_cast<uint64_t>(expected_ns) - 100);
    EXPECT_TRUE(rig.busy());
    rig.clock.advance_ns(200);
    EXPECT_FALSE(rig.busy());
    EXPECT_NEAR(static_cast<double>(rig.chip.blt_engine()->total_busy_ns()), expected_ns, 1.0);
}

TEST(BltEngine, ResetStopsATransferWhereItStands) {
    EngineRig rig;
    for (uint32_t l = 0; l < 10; ++l) rig.poke(l * 128, {0x55});
    const double mclk = 14318180.0 * (rig.sr(0x1F) & 0x3F) / 8.0;
    const double line_ns = (50 + 4) * 1e9 / mclk;
    rig.start({100, 10, 128, 128, 0x2000, 0, 0x00, 0x0D});
    rig.clock.advance_ns(static_cast<uint64_t>(std::ceil(3.5 * line_ns)));
    rig.gr(0x31, 0x04);
    EXPECT_FALSE(rig.busy());
    rig.clock.advance_ns(1'000'000);
    for (uint32_t l = 0; l < 10; ++l) EXPECT_EQ(rig.at(0x2000 + l * 128), l < 3 ? 0x55 : 0x00) << "line " << l;
}

TEST(BltEngine, RegistersThroughTheMemoryMappedWindow) {
    EngineRig rig;
    // Bit 2 of SR17 opens the window; the other bits are kept as they were.
    rig.sr(0x17, static_cast<uint8_t>(rig.sr(0x17) | 0x04));
    rig.gr(0x06, 0x01);  // A0000h-BFFFFh: B800h is video memory unless the window takes it
    rig.poke(0, {0xAB, 0xCD});
    rig.start({2, 1, 16, 16, 0x80, 0, 0x00, 0x0D}, true);
    EXPECT_EQ(rig.mem(sim::blt::MMIO_BASE + 0x40) & 1, 1);  // busy, read in the window
    rig.finish();
    EXPECT_EQ(rig.bytes(0x80, 2), (std::vector<uint8_t>{0xAB, 0xCD}));
    EXPECT_EQ(rig.gr(0x30), 0x00);
    // Offset 18h of the window and GR30 are the same register, so both ways of reading must agree.
    EXPECT_EQ(rig.mem(sim::blt::MMIO_BASE + 0x18), rig.gr(0x30));
    // Beside the registers, B800h stays memory.
    rig.mem(sim::blt::MMIO_BASE + 0x24, 0x99);
    EXPECT_EQ(rig.mem(sim::blt::MMIO_BASE + 0x24), 0x99);
}

TEST(BltEngine, WindowClosedWithoutSr17Bit2) {
    EngineRig rig;
    rig.gr(0x06, 0x01);
    rig.mem(sim::blt::MMIO_BASE + 0x08, 0x33);  // video memory, not GR20
    // Offset 08h would be GR20 with the window open. Here the register keeps 00h and the byte
    // reads back from video memory.
    EXPECT_EQ(rig.gr(0x20), 0x00);
    EXPECT_EQ(rig.mem(sim::blt::MMIO_BASE + 0x08), 0x33);
}

TEST(BltEngine, EngineRegistersNeedTheUnlock) {
    EngineRig rig;
    // Taking back the unlock done by the rig makes the engine ignore the start, so the destination
    // stays empty.
    rig.sr(0x06, 0x00);
    rig.poke(0, {0x77});
    rig.start({1, 1, 16, 16, 0x10, 0, 0x00, 0x0D});
    rig.finish();
    EXPECT_EQ(rig.at(0x10), 0x00);
}

TEST(BltEngine, StuckAddressLineMovesTheBox) {
    // The fault forces address bit 8 to 1 for the engine's source and destination alike: 0 becomes
    // 100h and 1000h becomes 1100h.
    EngineRig rig("KT-50X", {"BLTADDR.8=1"});
    rig.poke(0, {0x5A});
    rig.run({1, 1, 16, 16, 0x1000, 0, 0x00, 0x0D});
    // The source is read at 100h (empty), the result written at 1100h.
    EXPECT_EQ(rig.at(0x1000), 0x00);
    EXPECT_EQ(rig.at(0x1100), 0x00);
    rig.poke(0x100, {0x66});
    rig.run({1, 1, 16, 16, 0x1000, 0, 0x00, 0x0D});
    EXPECT_EQ(rig.at(0x1100), 0x66);
}

TEST(BltEngine, RasterOperationIgnoringTheDestination) {
    EngineRig rig("KT-50X", {"BLTROP=nodest"});
    rig.poke(0, {0x0C});
    rig.poke(0x40, {0x0A});
    rig.run({1, 1, 16, 16, 0x40, 0, 0x00, 0x6D});  // S | D
    // A working engine would give 0Ch | 0Ah = 0Eh. With the destination left out, the source 0Ch
    // remains.
    EXPECT_EQ(rig.at(0x40), 0x0C);
}

TEST(BltEngine, BusyBitThatNeverClears) {
    EngineRig rig("KT-50X", {"BLTBUSY=stuck"});
    rig.poke(0, {0x21});
    rig.start({1, 1, 16, 16, 0x40, 0, 0x00, 0x0D});
    // A full second is far longer than one byte needs, so a busy bit still set here comes from the
    // fault and not from a running transfer.
    rig.clock.advance_ns(1'000'000'000);
    EXPECT_TRUE(rig.busy());
    EXPECT_EQ(rig.at(0x40), 0x21);  // the transfer itself was done
}

TEST(BltEngine, ChipsWithoutTheEngine) {
    EngineRig rig("KT-204");
    EXPECT_EQ(rig.chip.blt_engine(), nullptr);
    rig.poke(0, {0x21});
    rig.start({1, 1, 16, 16, 0x40, 0, 0x00, 0x0D});
    // GR31 reads 0 on this model, so code that polls the busy bit ends at once, although nothing
    // was copied.
    EXPECT_EQ(rig.gr(0x31), 0x00);
    EXPECT_EQ(rig.at(0x40), 0x00);
}

TEST(BltFaultText, FormsAndRefusals) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"BLTADDR.0=0", true}, Case{"bltaddr.21=1", true}, Case{"BLTROP=nodest", true},
                          Case{"BLTBUSY=stuck", true}, Case{"BLTADDR.22=0", false}, Case{"BLTADDR.=0", false},
                          Case{"BLTADDR.3=2", false}, Case{"BLTROP=0", false}, Case{"BLTBUSY=1", false},
                          Case{"BLTX=1", false}, Case{"BLTADDR.1a=0", false}}) {
        sim::Fault f;
        std::string error;
        EXPECT_EQ(sim::parse_fault(c.text, f, error), c.ok) << c.text << ": " << error;
        if (!c.ok) {
            // The message must quote the refused text, so that the user can tell which of several
            // faults was wrong.
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

}  // namespace
