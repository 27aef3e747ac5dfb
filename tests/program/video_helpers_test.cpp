// The low-level video helpers: the register traffic the tests rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_pc.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

// Checks the low-level video helpers through the traces they leave on a fake PC: registers, port
// log, BIOS calls and memory. A test builds its own FakePc, sets the state the helper will read,
// calls it and compares. Where the whole log or the number of calls is compared, one extra access
// fails the test.
TEST(SelectBank64k, GranularityFollowsGr0bBit5) {
    struct Row { uint8_t gr0b; uint8_t n; uint8_t gr09; };
    // Bit 5 of GR0B sets the step: clear, GR09 is n * 16 (3 gives 30h); set, n * 4 (3 gives 0Ch).
    // DFh and FFh differ in that bit alone.
    for (const Row row : {Row{0x00, 1, 0x10}, Row{0x20, 1, 0x04}, Row{0xDF, 3, 0x30}, Row{0xFF, 3, 0x0C}}) {
        FakePc pc;
        pc.gc[0x0B] = row.gr0b;
        select_bank_64k(row.n);
        EXPECT_EQ(pc.gc[0x09], row.gr09) << "GR0B " << int(row.gr0b) << " bank " << int(row.n);
    }
}

TEST(ScreenOffOn, RestoresSr01ExceptBit5) {
    // Starting from 20h, screen_on still clears bit 5: its earlier state is not brought back.
    for (uint8_t sr01 : {0x00, 0x01, 0x20, 0xDF, 0xFF}) {
        FakePc pc;
        pc.seq[0x01] = sr01;
        screen_off();
        EXPECT_EQ(pc.seq[0x01], sr01 | 0x20);
        screen_on();
        EXPECT_EQ(pc.seq[0x01], sr01 & ~0x20);
    }
}

TEST(WaitVerticalRetrace, BoundedWhenNoRetraceIsSeen) {
    struct Row { uint8_t status; int count; int most_reads; };
    // With a status that never changes, one wait of a round ends at its first read and the other
    // gives up after 10001. Three rounds therefore cost exactly 30006 reads.
    for (const Row row : {Row{0x00, 1, 10001 + 1}, Row{0x08, 2, 2 * (1 + 10001)}, Row{0x00, 3, 3 * (10001 + 1)}}) {
        FakePc pc;
        pc.status_port_value = row.status;
        wait_vertical_retrace(row.count);
        EXPECT_EQ(pc.status_reads, row.most_reads);
    }
}

TEST(WaitVerticalRetrace, StatusPortFollowsTheIoAddressing) {
    struct Row { uint8_t misc; const char* port; };
    for (const Row row : {Row{0x67, "in 3DA"}, Row{0x66, "in 3BA"}}) {
        FakePc pc;
        pc.misc_output = row.misc;
        wait_vertical_retrace(1);
        EXPECT_EQ(pc.port_log.back(), row.port);
        EXPECT_EQ(color_io_selected(), row.misc & 1);
    }
}

TEST(EnsureUnlocked, ReportsWhetherTheKeyHolds) {
    FakePc pc;
    EXPECT_EQ(ensure_unlocked(), 1);
    pc.seq[0x06] = 0;
    pc.unlock_works = false;
    EXPECT_EQ(ensure_unlocked(), 0);
}

TEST(SelectBank, UnlocksThenWritesGr09) {
    FakePc pc;
    select_bank(5);
    // The low byte is the index, the high byte the data: 12h goes to SR06 first, then bank 5
    // unscaled to GR09.
    EXPECT_EQ(pc.port_log, (std::vector<std::string>{"outw 3C4=1206", "outw 3CE=0509"}));
}

TEST(CrtcHelpers, UseTheIndexPortFromTheBiosData) {
    FakePc pc;
    pc.memory[0x463] = 0xB4;
    crtc_write(0x0C, 0x12);
    EXPECT_EQ(pc.port_log.back(), "outw 3B4=120C");
}

TEST(ScratchRegisters, SavedAndPutBack) {
    FakePc pc;
    pc.seq[0x09] = 0x11;
    pc.seq[0x0A] = 0x22;
    save_scratch_registers();
    pc.seq[0x09] = pc.seq[0x0A] = 0;
    restore_scratch_registers();
    EXPECT_EQ(pc.seq[0x09], 0x11);
    EXPECT_EQ(pc.seq[0x0A], 0x22);
    // Argument 1 saves and 0 puts back, so 99h must give way to 11h.
    save_bank_registers(1);
    pc.seq[0x09] = 0x99;
    save_bank_registers(0);
    EXPECT_EQ(pc.seq[0x09], 0x11);
}

TEST(SetModeChecked, TrueOnlyWhenTheModeBecameCurrent) {
    FakePc pc;
    EXPECT_EQ(set_mode_checked(0x12), 1);
    EXPECT_EQ(get_bios_mode(), 0x12);
    EXPECT_EQ(set_mode_checked(0x85), 0) << "the fake keeps the low 7 bits only";
}

TEST(BiosMemoryKb, AskedOnceAndRemembered) {
    FakePc pc;
    pc.memory_64k_units = 16;
    EXPECT_EQ(bios_memory_kb(), 1024u);
    // Asking again would now give 4 * 64 = 256 KB, so 1024 must be the remembered value.
    pc.memory_64k_units = 4;
    EXPECT_EQ(bios_memory_kb(), 1024u);
    int asks = 0;
    for (const REGS& r : pc.video_calls) asks += r.ah() == 0x12 && r.bl() == 0x85;
    EXPECT_EQ(asks, 1);
}

// The A4h request: which registers carry the selector and value.
TEST(BiosSetA4, RegistersPerSelector) {
    struct Row { uint8_t a, b; uint8_t al; uint8_t bh; uint8_t ch; bool af_call; uint8_t af_al; };
    // Selectors 1 and 2 pass the value in BH, 3 in CH. Under selector 0 a nonzero value brings a
    // second call, AFh, with AL one lower: 50h gives 4Fh.
    const Row rows[] = {
        {0, 0, 0x00, 0, 0, false, 0}, {0, 2, 0x10, 0, 0, true, 1}, {1, 7, 0x01, 7, 0, false, 0},
        {2, 5, 0x02, 5, 0, false, 0}, {3, 9, 0x03, 0, 9, false, 0}, {0, 0x50, 0x00, 0, 0, true, 0x4F},
    };
    for (const Row& row : rows) {
        FakePc pc;
        bios_set_a4(row.a, row.b);
        ASSERT_EQ(pc.video_calls.size(), row.af_call ? 2u : 1u) << int(row.a) << "," << int(row.b);
        const REGS& a4 = pc.video_calls[0];
        EXPECT_EQ(a4.ah(), 0x12);
        EXPECT_EQ(a4.bl(), 0xA4);
        EXPECT_EQ(a4.al(), row.al);
        EXPECT_EQ(a4.bh(), row.bh);
        EXPECT_EQ(a4.ch(), row.ch);
        if (row.af_call) {
            EXPECT_EQ(pc.video_calls[1].bl(), 0xAF);
            EXPECT_EQ(pc.video_calls[1].al(), row.af_al);
        }
    }
}

TEST(BiosSetA2, OnlyValuesUpToSeven) {
    FakePc pc;
    bios_set_a2(7);
    bios_set_a2(8);
    ASSERT_EQ(pc.video_calls.size(), 1u);
    EXPECT_EQ(pc.video_calls[0].al(), 7);
}

TEST(FillCursorAttributes, EveryOtherByteFromTheCursorCell) {
    FakePc pc;
    pc.crtc[0x0E] = 0x00;
    pc.crtc[0x0F] = 0x05;  // cursor cell 5
    pc.crtc[0x0C] = 0x00;
    pc.crtc[0x0D] = 0x10;  // start address 16
    fill_cursor_attributes(0x4F, 3);
    // Cell 5 is byte 10, the start address adds 16 and the attribute 1 more: B801Bh. Three cells
    // end at base + 4, so base + 6 and the character at base + 1 stay 0.
    const uint32_t base = 0xB8000 + 2 * 5 + 0x10 + 1;
    EXPECT_EQ(pc.memory[base], 0x4F);
    EXPECT_EQ(pc.memory[base + 2], 0x4F);
    EXPECT_EQ(pc.memory[base + 4], 0x4F);
    EXPECT_EQ(pc.memory[base + 6], 0x00);
    EXPECT_EQ(pc.memory[base + 1], 0x00);
}

}  // namespace
