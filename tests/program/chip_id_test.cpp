// Chip identification from the unlock check and the BIOS chip ID, the
// revision check, the memory size and the refused BIOS line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chip_flags.h"
#include "driver/refused_bios.h"
#include "fake_pc.h"
#include "output/program_end.h"
#include "video/chip_id.h"

namespace {

// Sets up a FakePc with chosen chip, register and memory contents, runs the identification, memory
// size or BIOS refusal code on it, and checks the result in the global session. The chip table
// expects model, family and flags for each ID, while separate tests vary the unlock and the SR1F
// behaviour. A test writes its FakePc and session values before the call, since the code under
// test reads them from there. The refusal tests instead watch for the ProgramExit that ends the
// program.
struct IdCase {
    uint8_t id;
    uint8_t a7;
    const char* model;
    uint16_t family_code;
    uint16_t family_bit;
    // Flags in order: is_201, is_201b, is_30x, is_60x, has_bus_select, has_ext_patterns_2.
    const char* flags;
};

// GoogleTest finds this by argument type and names a failing row with it; otherwise it would print
// the raw bytes of the struct.
void PrintTo(const IdCase& c, std::ostream* os) { *os << "ID " << std::hex << int(c.id) << " " << c.model; }

class ChipIdTable : public ::testing::TestWithParam<IdCase> {};

TEST_P(ChipIdTable, FillsTheChipFacts) {
    const IdCase& c = GetParam();
    FakePc pc;
    pc.chip_id = c.id;
    // Decides between the two rows of ID 32h: 1 gives KT-304, 0 gives KT-301.
    pc.ext_a7 = c.a7;
    // With SR1F writable, ID 12h comes out as revision B, hence "010000" in its row; RevisionB
    // covers the locked register.
    pc.sr1f_writable = true;
    identify_chip();
    EXPECT_STREQ(session.model_text, c.model);
    EXPECT_EQ(std::string(session.title_text), std::string(c.model) + " MANUFACTURING TEST");
    EXPECT_EQ(session.family_code, c.family_code);
    EXPECT_EQ(session.family_bit, c.family_bit);
    EXPECT_EQ(chip_flags_of_session(), c.flags);
    EXPECT_EQ(session.bios_info, 0x1234u);
}

// 44h is still a KT-60X, but 45h and 00h expect the same facts as 11h. In the flag texts "000110",
// for example, means is_60x and has_bus_select.
const IdCase ID_CASES[] = {
    {0x11, 0, "KT-102", 2, 0x001, "000000"},  {0x12, 0, "KT-201-B", 2, 0x001, "010000"},
    {0x13, 0, "KT-202", 3, 0x002, "000000"},  {0x14, 0, "KT-202/203", 4, 0x004, "000000"},
    {0x15, 0, "KT-205", 5, 0x008, "000000"},  {0x18, 0, "KT-206", 5, 0x010, "000010"},
    {0x19, 0, "KT-207", 7, 0x020, "000010"},  {0x1A, 0, "KT-204", 4, 0x004, "000000"},
    {0x31, 0, "KT-302", 10, 0x040, "001000"}, {0x33, 0, "KT-302", 10, 0x040, "001000"},
    {0x32, 1, "KT-304", 10, 0x400, "000000"}, {0x32, 0, "KT-301", 5, 0x080, "001010"},
    {0x36, 0, "KT-303", 10, 0x040, "001001"}, {0x38, 0, "KT-U303", 10, 0x040, "001001"},
    {0x39, 0, "KT-305", 10, 0x040, "001001"}, {0x41, 0, "KT-60X", 5, 0x010, "000110"},
    {0x44, 0, "KT-60X", 5, 0x010, "000110"},  {0x52, 0, "KT-50X", 20, 0x100, "000000"},
    {0x45, 0, "KT-102", 2, 0x001, "000000"},  {0x00, 0, "KT-102", 2, 0x001, "000000"},
};

INSTANTIATE_TEST_SUITE_P(EveryRow, ChipIdTable, ::testing::ValuesIn(ID_CASES));

// With the unlock working, ID 11h gives family 2; here it stays at 1, though the model text is
// still KT-102. ID 15h gets family 5 either way.
TEST(ChipId, FailedUnlockKeepsFamilyOneButTakesTheTableTexts) {
    struct Row { uint8_t id; const char* model; uint16_t family_code; };
    for (const Row row : {Row{0x77, "KT-102", 1}, Row{0x15, "KT-205", 5}, Row{0x11, "KT-102", 1}}) {
        FakePc pc;
        pc.unlock_works = false;
        pc.chip_id = row.id;
        identify_chip();
        EXPECT_STREQ(session.model_text, row.model);
        EXPECT_EQ(session.family_code, row.family_code);
    }
}

TEST(ChipId, StartsInMode3AndClearsStaleFlags) {
    // The PC is built first, so that the stale flags set next still stand when identify_chip runs.
    // ID 52h sets none of the six flags itself.
    FakePc pc;
    session.is_60x = 1;
    session.is_201 = 1;
    pc.chip_id = 0x52;
    identify_chip();
    EXPECT_EQ(pc.video_calls.front().ax, 0x0003);
    EXPECT_EQ(session.is_60x, 0);
    EXPECT_EQ(session.is_201, 0);
}

// A locked register reading 05h is the one row here that is not revision B. Locked at 01h counts
// as B, and so does a writable one, whatever it held before.
TEST(RevisionB, WritableOrReadsOneMeansRevisionB) {
    struct Row { bool writable; uint8_t sr1f; uint8_t result; const char* model; };
    for (const Row row : {Row{true, 0x05, 1, "KT-201-B"}, Row{false, 0x05, 0, "KT-201"},
                          Row{false, 0x01, 1, "KT-201-B"}, Row{true, 0xFF, 1, "KT-201-B"}}) {
        FakePc pc;
        pc.chip_id = 0x12;
        pc.sr1f_writable = row.writable;
        pc.seq[0x1F] = row.sr1f;
        identify_chip();
        EXPECT_STREQ(session.model_text, row.model);
        EXPECT_EQ(session.is_201b, row.result);
        EXPECT_EQ(session.is_201, 1 - row.result);
        EXPECT_EQ(pc.seq[0x1F], row.sr1f) << "SR1F is written back";
        // 449h is where the BIOS keeps the current video mode.
        EXPECT_EQ(pc.memory[0x449], 3);
    }
}

TEST(MemorySize, CodeFromTheVesaBlock) {
    // Units are 64 KB, so 40h is 4 MB and gives code 5, while 04h is 256 KB and gives code 0. The
    // last two rows leave the code at 9: 0Ch is a size without a code, and family 1 gets none even
    // for 40h.
    struct Row { uint8_t units; uint16_t family; uint16_t code; };
    const Row rows[] = {{0x40, 2, 5}, {0x30, 2, 4}, {0x20, 5, 3}, {0x10, 20, 2}, {0x08, 2, 1},
                        {0x04, 2, 0}, {0x0C, 2, 9}, {0x40, 1, 9}};
    for (const Row& row : rows) {
        FakePc pc;
        pc.memory_64k_units = row.units;
        session.family_code = row.family;
        session.memory_code = 9;  // marks "unchanged"
        read_memory_size();
        EXPECT_EQ(session.memory_64k, row.units);
        EXPECT_EQ(session.memory_code, row.code) << "units " << int(row.units) << " family " << row.family;
    }
}

class RefusedBios : public ::testing::Test {
protected:
    FakePc pc;
    void SetUp() override {
        // Vector 6Dh lies at 6Dh * 4 = 1B4h, its segment word at 1B6h, low byte first. C000h puts
        // the BIOS at linear C0000h, where place_signature writes.
        pc.memory[0x1B6] = 0x00;
        pc.memory[0x1B7] = 0xC0;  // vector 6Dh segment: C000h
        session.startup_mode = 3;
    }
    void place_signature(uint32_t offset) { std::memcpy(&pc.memory[0xC0000 + offset], "VORSX", 5); }
    int run() {
        try {
            refuse_vorsat_bios();
        } catch (const ProgramExit& end) {
            return end.status;
        }
        // A normal return means the BIOS was accepted; -1 keeps that apart from the exit status 0
        // of a refusal.
        return -1;
    }
};

TEST_F(RefusedBios, SearchedFromOffset0To256) {
    struct Row { uint32_t offset; int status; };
    for (const Row row : {Row{0, 0}, Row{256, 0}, Row{257, -1}, Row{100, 0}}) {
        // Without this the signature from an earlier row would still be found, and offset 257
        // would seem to be refused.
        std::fill(pc.memory.begin() + 0xC0000, pc.memory.begin() + 0xC1000, 0);
        pc.console.clear();
        place_signature(row.offset);
        EXPECT_EQ(run(), row.status) << "offset " << row.offset;
    }
}

TEST_F(RefusedBios, PrintsTheThreeLinesAndRings) {
    place_signature(40);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(pc.console,
              "\nPROGRAM ABORTED:  This version of the Manufacturing Test does\n"
              "not support the VORSAT BIOS.  Please use version 4.22 or earlier\n"
              "for VORSAT BIOS support.\n\a");
}

TEST_F(RefusedBios, AnAlmostSignatureIsNotRefused) {
    // One text differs in its fifth letter and the other stops after four, so a match on "VORS"
    // alone would fail this test.
    std::memcpy(&pc.memory[0xC0010], "VORSY", 5);
    std::memcpy(&pc.memory[0xC0020], "VORS", 4);
    EXPECT_EQ(run(), -1);
}

}  // namespace
