// The BitBLT driver's traffic: the order of blt_run's register writes,
// what it leaves unwritten, the memory-mapped path, the per-family colour
// registers and the mode entry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "bitblt/bitblt_board.h"
#include "diag/bitblt/blt_driver.h"
#include "session/session.h"
#include "video/vga_registers.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The values go out low byte first and without any minus one: 27Fh gives GR20=7F, GR21=02, and
// 1280 (500h) gives GR26=00, GR27=05. The two addresses share no byte value, so a swapped register
// shows up in the log.
const BltParams SAMPLE{0x27F, 0x0EF, 640, 1280, 0x12345, 0x0ABCDE, 0x00, 0x0D};

BltParams sample(uint8_t mode) {
    BltParams p = SAMPLE;
    p.mode = mode;
    return p;
}

// The log up to (and with) the start.
std::vector<std::string> until_start(const std::vector<std::string>& log, const char* start = "GR31=02") {
    // If the start is missing the whole log is returned, so the comparison fails and prints the
    // traffic instead of reading past the end.
    auto end = std::find(log.begin(), log.end(), start);
    return {log.begin(), end == log.end() ? end : end + 1};
}

TEST(BltDriver, RunWritesTheRegistersInOrderThenPolls) {
    BitbltBoard board;
    blt_run(sample(0x00));
    const auto& log = board.logger().log;
    EXPECT_THAT(until_start(log),
                ElementsAre("GR30=00", "GR20=7F", "GR21=02", "GR22=EF", "GR23=00", "GR24=80", "GR25=02", "GR26=00",
                            "GR27=05", "GR28=45", "GR29=23", "GR2A=01", "GR2C=DE", "GR2D=BC", "GR2E=0A", "GR32=0D",
                            "GR31=02"));
    // Then status reads, index first, until the engine is idle.
    ASSERT_GT(log.size(), 19u);
    EXPECT_EQ(log[17], "IDX=31");
    EXPECT_EQ(log[18], "RD3CF");
    // 17 register writes plus pairs of index and read give an odd total. More than 19 entries
    // therefore means at least two polls, so the engine was seen busy at least once.
    EXPECT_EQ(log.size() % 2, 1u);
}

TEST(BltDriver, SystemSidesLeaveTheirRegistersUnwritten) {
    struct Case {
        uint8_t mode;
        std::vector<std::string> expected;
    };
    // Mode 04 has the system as source, so the source pitch (GR26, GR27) and source address
    // (GR2C-GR2E) are left out. Mode 02 has it as destination, which drops GR24, GR25 and
    // GR28-GR2A instead.
    const Case cases[] = {
        {0x04, {"GR30=04", "GR20=7F", "GR21=02", "GR22=EF", "GR23=00", "GR24=80", "GR25=02", "GR28=45", "GR29=23",
                "GR2A=01", "GR32=0D", "GR31=02"}},
        {0x02, {"GR30=02", "GR20=7F", "GR21=02", "GR22=EF", "GR23=00", "GR26=00", "GR27=05", "GR2C=DE", "GR2D=BC",
                "GR2E=0A", "GR32=0D", "GR31=02"}},
    };
    for (const Case& c : cases) {
        BitbltBoard board;
        session.host_transfer = 1;
        blt_run(sample(c.mode));
        // With host_transfer the start is the last access: no status read.
        EXPECT_THAT(board.logger().log, ElementsAreArray(c.expected)) << "mode " << int(c.mode);
        // No data was passed through the window, so the started transfer is still open and is
        // ended before the board goes out of scope.
        blt_reset();
    }
}

// An engine that never reports idle: blt_run gives up after 65535
// status reads and returns as if the transfer had ended.
TEST(BltDriver, RunGivesUpWaitingAfterThePollLimit) {
    BitbltBoard board({.faults = {"BLTBUSY=stuck"}});
    blt_run(sample(0x00));
    const auto& log = board.logger().log;
    // Index writes and reads match one to one because the index is set again for each poll. The
    // last entry being a read shows that giving up does not write a reset.
    EXPECT_EQ(std::count(log.begin(), log.end(), "RD3CF"), 65535);
    EXPECT_EQ(std::count(log.begin(), log.end(), "IDX=31"), 65535);
    EXPECT_EQ(log.back(), "RD3CF");
}

TEST(BltDriver, MemoryMappedWritesAndTheStatusRead) {
    BitbltBoard board;
    session.use_mmio = 1;
    // Entering the mode opens the window through SR17 and must come before blt_run. Its own log
    // entries are then cleared so that position 17 below is the first entry after the start.
    blt_enter_mode(0x5F, 1);
    board.logger().log.clear();
    blt_run(sample(0x00));
    const auto& log = board.logger().log;
    EXPECT_THAT(until_start(log, "MMIO[40]=02"),
                ElementsAre("MMIO[18]=00", "MMIO[08]=7F", "MMIO[09]=02", "MMIO[0A]=EF", "MMIO[0B]=00", "MMIO[0C]=80",
                            "MMIO[0D]=02", "MMIO[0E]=00", "MMIO[0F]=05", "MMIO[10]=45", "MMIO[11]=23", "MMIO[12]=01",
                            "MMIO[14]=DE", "MMIO[15]=BC", "MMIO[16]=0A", "MMIO[1A]=0D", "MMIO[40]=02"));
    ASSERT_GT(log.size(), 19u);
    EXPECT_EQ(log[17], "IDX=31");  // the index still goes out through the port
    EXPECT_EQ(log[18], "MMIO?[40]");
    // The engine did the transfer: the window reached it.
    EXPECT_FALSE(board.pc().machine().chip().blt_engine()->active());
    EXPECT_GT(board.pc().machine().chip().blt_engine()->total_busy_ns(), 0u);
}

// Counts the GRxx entries; IDX, RD3CF, SRxx and MMIO entries begin with other letters.
size_t count_writes(const std::vector<std::string>& log) {
    return static_cast<size_t>(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s[0] == 'G'; }));
}

TEST(BltDriver, ColourRegistersPerFamily) {
    const uint8_t bg[4] = {1, 2, 3, 4}, fg[4] = {5, 6, 7, 8};
    {
        BitbltBoard board({.model = "KT-205"});
        blt_set_transparent_color(0x0F, 0xF8);
        EXPECT_THAT(board.logger().log, ElementsAre("GR34=0F", "GR35=F8"));
        board.logger().log.clear();
        blt_set_colors(bg, fg);
        EXPECT_THAT(board.logger().log, ElementsAre("GR00=01", "GR10=02", "GR01=05", "GR11=06"));
    }
    {
        BitbltBoard board({.model = "KT-304"});
        blt_set_transparent_color(0x0F, 0xF8);
        // This family has four key bytes, and the two-byte colour is repeated to fill them: 0F F8
        // 0F F8. The KT-205 above gets the pair once.
        EXPECT_THAT(board.logger().log, ElementsAre("GR34=0F", "GR35=F8", "GR36=0F", "GR37=F8"));
        board.logger().log.clear();
        blt_set_colors(bg, fg);
        // Bytes 0 and 1 go out as on the KT-205, then bytes 2 and 3 of each colour follow,
        // background before foreground: GR12=03, GR14=04, then GR13=07, GR15=08.
        EXPECT_THAT(board.logger().log, ElementsAre("GR00=01", "GR10=02", "GR01=05", "GR11=06", "GR12=03", "GR14=04",
                                                    "GR13=07", "GR15=08"));
        EXPECT_EQ(count_writes(board.logger().log), 8u);
    }
}

std::vector<std::string> sequencer_writes(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& s : log)
        if (s.rfind("SR", 0) == 0) out.push_back(s);
    return out;
}

TEST(BltDriver, EnterModeTouchesSr08AndSr17OnlyForTheWindow) {
    BitbltBoard board;
    session.sr08_bit6 = 0x40;
    blt_enter_mode(0x5F, 1);
    // Without use_mmio neither register is written, even though sr08_bit6 is set.
    EXPECT_THAT(sequencer_writes(board.logger().log), ElementsAre());

    session.use_mmio = 1;
    board.logger().log.clear();
    blt_enter_mode(0x5F, 1);
    const uint8_t sr17 = seq_read(0x17);
    EXPECT_EQ(sr17 & 0x04, 0x04);
    // SR17 is matched by its prefix because its other bits belong to the chip's state; bit 2,
    // which opens the window, is checked separately above.
    EXPECT_THAT(sequencer_writes(board.logger().log), ElementsAre("SR08=00", testing::StartsWith("SR17=")));

    board.logger().log.clear();
    blt_enter_mode(3, 0);
    EXPECT_EQ(seq_read(0x17) & 0x04, 0);
    EXPECT_THAT(sequencer_writes(board.logger().log), ElementsAre("SR08=00", testing::StartsWith("SR17=")));

    // Closed already: SR17 is not written again; other values leave it alone.
    board.logger().log.clear();
    session.sr08_bit6 = 0x00;
    blt_enter_mode(3, 0);
    // The second argument selects the action: 1 opens the window, 0 closes it, and 2 makes no SR17
    // write. With sr08_bit6 at zero the SR08 write is dropped as well.
    blt_enter_mode(3, 2);
    EXPECT_THAT(sequencer_writes(board.logger().log), ElementsAre());
}

TEST(BltDriver, HostWaitEndsOnAKeyWithAReset) {
    BitbltBoard board({.faults = {"BLTBUSY=stuck"}});
    // The key is queued beforehand because the stuck engine would not end the wait. The wait must
    // take the key out of the buffer, so that it is not left for the next reader.
    board.pc().machine().keyboard().press({'x', 0x2D});
    EXPECT_TRUE(blt_wait_host_done());
    EXPECT_EQ(board.logger().log.back(), "GR31=04");
    EXPECT_FALSE(board.pc().machine().keyboard().has_key());
}

TEST(BltDriver, SystemBufferIsAllocatedOnceInConventionalMemory) {
    BitbltBoard board;
    const uint16_t segment = system_buffer_segment();
    EXPECT_NE(segment, 0);
    // The linear address is segment times 16, and the end of the buffer must stay below the 640 KB
    // line: at segment 9000h the buffer would have to be smaller than 10000h bytes.
    EXPECT_LT(static_cast<uint32_t>(segment) * 16 + SYSTEM_BUFFER_SIZE, 0xA0000u);
    EXPECT_EQ(system_buffer_segment(), segment);
}

}  // namespace
