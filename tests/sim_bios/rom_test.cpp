// The ROM image and the power-on state the video BIOS leaves.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "bios/mode_table.h"
#include "bios/rom_image.h"
#include "bios_rig.h"

using bios_test::BiosRig;

namespace {

// Where the 5-byte signature starts within the first 261 bytes, or -1.
int signature_offset(const std::vector<uint8_t>& rom) {
    // 261 is 256 + 5, so a signature that starts as late as offset 256 is still found whole, while
    // one starting at 257 would be cut off and give -1. The image must hold at least 261 bytes, or
    // the range runs past its end.
    const std::string text(rom.begin(), rom.begin() + 261);
    const size_t at = text.find("VORSX");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

TEST(Rom, HeaderSizeAndChecksum) {
    const std::vector<uint8_t> rom = sim::bios::build_rom_image(preset_board("KT-50X"));
    ASSERT_EQ(rom.size(), 0x8000u);
    EXPECT_EQ(rom[0], 0x55);
    EXPECT_EQ(rom[1], 0xAA);
    // Byte 2 counts 512-byte blocks: 8000h bytes need 40h there, as 64 * 512 = 32768.
    EXPECT_EQ(rom[2] * 512u, rom.size());
    EXPECT_EQ(std::accumulate(rom.begin(), rom.end(), 0u) & 0xFF, 0u);
}

TEST(Rom, RefusedBiosSignatureOnlyWhenTheBoardCarriesIt) {
    sim::BoardConfig board = preset_board("KT-50X");
    EXPECT_EQ(signature_offset(sim::bios::build_rom_image(board)), -1);
    board.vorsat_bios = true;
    const int at = signature_offset(sim::bios::build_rom_image(board));
    EXPECT_GE(at, 0);
    EXPECT_LE(at, 256);
}

TEST(Rom, VesaModeListHasOnlyModesTheBoardCanSet) {
    for (uint32_t kb : {256u, 1024u, 4096u}) {
        const sim::BoardConfig board = preset_board("KT-50X", {}, kb);
        const std::vector<uint8_t> rom = sim::bios::build_rom_image(board);
        unsigned count = 0;
        // The list is read as words, low byte first, until the FFFFh that ends it.
        for (uint16_t at = sim::bios::rom::VESA_MODES;; at += 2) {
            const uint16_t vesa = static_cast<uint16_t>(rom[at] | rom[at + 1] << 8);
            if (vesa == 0xFFFF) break;
            ++count;
            const auto* entry = std::find_if(sim::bios::VESA_MODES, sim::bios::VESA_MODES + sim::bios::VESA_MODE_COUNT,
                                             [vesa](const sim::bios::VesaMode& m) { return m.vesa == vesa; });
            // This has to be an ASSERT: for an unknown number find_if returns the end pointer,
            // which the next check would dereference.
            ASSERT_NE(entry, sim::bios::VESA_MODES + sim::bios::VESA_MODE_COUNT);
            EXPECT_TRUE(sim::bios::mode_supported(board, entry->mode)) << kb << " KB, VESA " << vesa;
        }
        if (kb == 256) {
            EXPECT_LT(count, 5u);
        } else if (kb == 4096) {
            EXPECT_EQ(count, sim::bios::VESA_MODE_COUNT);
        }
    }
}

TEST(PowerOn, VectorsDataAreaAndMode3) {
    BiosRig rig;
    // Gives {segment, offset}. A vector takes four bytes at n * 4 with the offset first: 1Fh has
    // its offset at 7Ch and its segment at 7Eh.
    auto vector = [&](unsigned n) {
        return std::pair<uint16_t, uint16_t>(static_cast<uint16_t>(rig.bus.ram[n * 4 + 2] | rig.bus.ram[n * 4 + 3] << 8),
                                             static_cast<uint16_t>(rig.bus.ram[n * 4] | rig.bus.ram[n * 4 + 1] << 8));
    };
    EXPECT_EQ(vector(0x6D).first, 0xC000);
    EXPECT_EQ(vector(0x43).first, 0xC000);
    EXPECT_EQ(vector(0x1F).first, 0xC000);
    // INT 1Fh points at the glyphs of characters 80h to FFh, so the offset skips 128 glyphs of 8
    // bytes.
    EXPECT_EQ(vector(0x1F).second, sim::bios::rom::FONT_8X8 + 128 * 8);
    EXPECT_EQ(rig.bda(0x49), 3);
    EXPECT_EQ(rig.bda(0x89) & 0x11, 0x11) << "VGA active, 400 lines";
    EXPECT_EQ(rig.state().seq[0x06], 0x12) << "extended registers left unlocked";
    // Row 24, column 79 is the last cell of the 80x25 screen, so the whole page must have been
    // filled.
    EXPECT_EQ(rig.text_attr(24, 79), 0x07);
}

TEST(PowerOn, BoardWithoutExtendedRegistersStillGetsMode3) {
    BiosRig rig("KT-101");
    EXPECT_EQ(rig.bda(0x49), 3);
    EXPECT_EQ(rig.mode(), 3);
    rig.set_mode(0x5F);
    EXPECT_EQ(rig.mode(), 3) << "a chip without extensions has no extended modes";
}

}  // namespace
