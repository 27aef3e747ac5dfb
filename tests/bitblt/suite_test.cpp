// The BitBLT tests on simulated boards: the system-memory tests' byte
// comparison on every good board with the engine and with engine faults,
// the menus per chip, the dispatcher entries, and the tests that end on a
// key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bitblt/bitblt_board.h"
#include "common/forwarding_platform.h"
#include "board/board_config.h"
#include "diag/bitblt/blt_driver.h"
#include "diag/bitblt/blt_menu.h"
#include "diag/bitblt/blt_pictures.h"
#include "diag/bitblt/blt_tests.h"
#include "driver/registry/dispatcher.h"
#include "output/screen_lib.h"
#include "platform/operator_gone.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char MISMATCH[] = "ERROR:  SOURCE AND DESTINATION BYTE MISMATCH!!\n";

void run_host_test(void (*test)()) {
    session.host_transfer = 1;
    test();
    session.host_transfer = 0;
}

TEST(BltSuite, SystemMemoryTestsMatchOnEveryGoodBoardWithTheEngine) {
    int boards = 0;
    for (const std::string& model : sim::preset_names()) {
        BitbltBoard board({.model = model});
        if (session.family_code < 5) continue;
        ++boards;
        run_host_test(blt_test_system_160x120);
        if (session.is_30x) {
            EXPECT_THAT(board.pc().console(), HasSubstr("System to Screen (160x120 box) BitBlt Test not available "
                                                        "for KT-30X family\n"))
                << model;
            continue;
        }
        EXPECT_THAT(board.pc().console(), Not(HasSubstr(MISMATCH))) << model;
        board.pc().clear_console();
        run_host_test(blt_test_screen_to_system);
        if (session.family_bit == 0x20) {
            EXPECT_THAT(board.pc().console(), HasSubstr("not available for KT-207 chip\n")) << model;
            continue;
        }
        EXPECT_THAT(board.pc().console(), HasSubstr("SCREEN TO SYSTEM. (Mode 5Fh)\n")) << model;
        EXPECT_THAT(board.pc().console(), Not(HasSubstr(MISMATCH))) << model;
    }
    EXPECT_GE(boards, 10);
}

// verify_box walks the whole box, across the bank boundary at 64 KB.
TEST(BltSuite, VerifyBoxFindsADifferenceInTheLastByte) {
    for (bool differ : {false, true}) {
        BitbltBoard board;
        set_bios_mode(0x5F);
        fill_box(3, 0);
        fill_system_buffer(3);
        if (differ) poke_byte(system_buffer_segment(), 160 * 120 - 1, 0x00);
        select_bank(0);  // as its callers leave it
        verify_box(3);
        EXPECT_EQ(board.pc().console().find(MISMATCH) != std::string::npos, differ);
    }
}

TEST(BltSuite, EngineFaultsShowAsAMismatch) {
    struct Case {
        const char* fault;
        void (*test)();
    };
    for (const Case& c : {Case{"BLTADDR.4=1", blt_test_system_160x120}, Case{"BLTADDR.9=0", blt_test_system_160x120},
                          Case{"BLTADDR.3=1", blt_test_screen_to_system}, Case{"GR28.2=1", blt_test_system_160x120},
                          Case{"GR2C.0=1", blt_test_screen_to_system}}) {
        BitbltBoard board({.faults = {c.fault}});
        run_host_test(c.test);
        const std::string& console = board.pc().console();
        EXPECT_THAT(console, HasSubstr(MISMATCH)) << c.fault;
        EXPECT_THAT(console, HasSubstr("Press any key to continue.")) << c.fault;
        EXPECT_EQ(session.total_failures, 0u) << c.fault;  // shown, not counted
    }
}

// A platform without conventional memory to spare.
class NoConventionalMemory : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;
    uint16_t alloc_conventional(uint32_t) override { return 0; }
};

// Without system_buffer the host-transfer tests refuse in text mode 3 and
// move nothing: no transfer starts and segment 0 (the interrupt vectors)
// is neither written nor sent to the screen.
TEST(BltSuite, WithoutASystemBufferTheHostTransferTestsAreRefused) {
    struct Case {
        const char* title;
        void (*test)();
    };
    for (const Case& c : {Case{"System to Screen (9x4 box) BitBlt Test", blt_test_system_9x4},
                          Case{"System to Screen (160x120 box) BitBlt Test", blt_test_system_160x120},
                          Case{"Screen to System (160x120 box) BitBlt Test", blt_test_screen_to_system},
                          Case{"System to Screen BitBlt Stress Test", [] { blt_test_stress(BLT_SRC_SYSTEM); }}}) {
        BitbltBoard board;
        NoConventionalMemory refusing(platform());
        std::vector<uint16_t> vectors;
        for (uint16_t offset = 0; offset < 0x400; offset += 2) vectors.push_back(peek_word(0, offset));
        run_host_test(c.test);
        EXPECT_THAT(board.pc().console(),
                    HasSubstr(std::string(c.title) +
                              " not available: no conventional memory for its 20480-byte system buffer\n"));
        const auto& log = board.logger().log;
        EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 0) << c.title;
        EXPECT_EQ(bios_data_byte(0x49), 3) << c.title;
        for (uint16_t offset = 0; offset < 0x400; offset += 2)
            ASSERT_EQ(peek_word(0, offset), vectors[offset / 2]) << c.title << " wrote vector memory at " << offset;
        EXPECT_EQ(session.total_failures, 0u) << c.title;  // a display test counts nothing
    }
}

TEST(BltSuite, AKeyDuringTheHostWaitsSkipsTheRemainingBoxes) {
    // The busy bit never clears: the first wait ends on the key, the three
    // other boxes are not sent.
    BitbltBoard board({.faults = {"BLTBUSY=stuck"}});
    board.pc().machine().keyboard().press({' ', 0x39});
    run_host_test(blt_test_system_160x120);
    const auto& log = board.logger().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=04"), 1);
    EXPECT_THAT(board.pc().console(), Not(HasSubstr(MISMATCH)));  // the first box arrived whole
}

TEST(BltSuite, DispatcherEntriesNeedTheEngineAndSetHostTransfer) {
    {
        BitbltBoard board({.model = "KT-204"});
        run_test(69);
        EXPECT_TRUE(board.logger().log.empty());
    }
    BitbltBoard board;
    session.use_mmio = 1;
    run_test(77);  // system to screen 160x120: with the ports, host_transfer around it
    const auto& log = board.logger().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 4);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("MMIO", 0) == 0; }), 0);
    EXPECT_EQ(session.host_transfer, 0);
    EXPECT_THAT(board.pc().console(), Not(HasSubstr(MISMATCH)));
}

TEST(BltSuite, RasterOpTestEndsOnEsc) {
    BitbltBoard board({.keys = "Space Esc"});
    blt_test_raster_op();
    const auto& log = board.logger().log;
    std::vector<std::string> rops;
    for (const std::string& s : log)
        if (s.rfind("GR32=", 0) == 0) rops.push_back(s);
    EXPECT_THAT(rops, testing::ElementsAre("GR32=00", "GR32=00", "GR32=00", "GR32=90"));
    EXPECT_THAT(board.pc().console(), HasSubstr("RASTER OP = 90h  \n"));
    EXPECT_THAT(board.pc().console(), Not(HasSubstr("RASTER OP = 50h")));
    // ~(S | 0) over the black box: each byte the inverse of its column.
    for (uint32_t x = 0; x < 160; x += 17) EXPECT_EQ(board.vram(163840 + 5 * 640 + x), static_cast<uint8_t>(~x));
}

std::vector<std::string> menu_items_seen(BitbltBoard& board) {
    std::vector<std::string> items;
    for (const std::string& w : board.pc().waits())
        if (w.rfind("menu_select|", 0) == 0) items.push_back(w.substr(12));
    return items;
}

TEST(BltSuite, MenuItemsPerChip) {
    struct Case {
        const char* model;
        int downs;
        const char* item;
    };
    for (const Case& c : {Case{"KT-205", 15, "Transparency Compare, 8-bit"}, Case{"KT-207", 15, " "},
                          Case{"KT-207", 16, " "}, Case{"KT-50X", 15, "Pattern Copy, 32-bits       "},
                          Case{"KT-50X", 16, "Pattern Copy, Color Expand, 32-bit"},
                          Case{"KT-50X", 22, "Large BitBlt (Mode 76h)"}, Case{"KT-50X", 23, "Screen to Screen, (Mode 5fh)"},
                          Case{"KT-205", 22, "Screen to Screen, (Mode 5fh)"},
                          Case{"KT-303", 15, "Scr to Scr Stress Test (Mode 60h)"},
                          Case{"KT-303", 17, "Freestyle test (requires mouse)"},
                          Case{"KT-303", 18, "Screen to Screen, (Mode 5fh)"}}) {
        BitbltBoard board({.model = c.model, .keys = "Down*" + std::to_string(c.downs) + " Esc"});
        session.selection_index = 0;
        run_bitblt_menu();
        const auto items = menu_items_seen(board);
        ASSERT_FALSE(items.empty()) << c.model;
        EXPECT_EQ(items.back(), c.item) << c.model << " after " << c.downs;
        EXPECT_EQ(session.menu_request, 5);
    }
}

// The menu's frame and title while it waits: the box from row 4 to its
// bottom row over columns 21 to 60, the title of each flavour, the bar of
// the first item from row 5, column 22; afterwards the screen under it is
// back.
TEST(BltSuite, MenuBoxAndTitlePerFlavour) {
    struct Case {
        const char* model;
        bool mmio;
        int bottom, title_column;
        const char* title;
    };
    for (const Case& c : {Case{"KT-205", false, 27, 34, " BITBLT TESTS "},
                          Case{"KT-50X", true, 28, 25, " MEMORY MAPPED I/O BITBLT TESTS "},
                          Case{"KT-303", false, 23, 34, " BITBLT TESTS "}}) {
        BitbltBoard board({.model = c.model, .keys = "Esc"});
        scr_set_text_rows(50);  // as the main menu has it
        const auto cell = [](int row, int column) {
            return static_cast<char>(peek_byte(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2)));
        };
        // A mark at the corner just outside the box.
        poke_byte(0xB800, static_cast<uint16_t>(((c.bottom + 1 - 1) * 80 + 21 - 1) * 2), '#');
        std::string title, first_item;
        char corners[3] = {};
        board.pc().platform().set_wait_hook([&](const char* wait, const ScreenLabel&) {
            if (std::string(wait) != "menu_select" || !title.empty()) return;
            for (int i = 0; i < static_cast<int>(std::strlen(c.title)); ++i) title += cell(4, c.title_column + i);
            for (int i = 0; i < 29; ++i) first_item += cell(5, 22 + i);
            corners[0] = cell(c.bottom, 21), corners[1] = cell(c.bottom, 60), corners[2] = cell(c.bottom + 1, 21);
        });
        session.use_mmio = c.mmio;
        session.selection_index = 0;
        run_bitblt_menu();
        board.pc().platform().set_wait_hook({});
        EXPECT_EQ(title, c.title) << c.model;
        EXPECT_EQ(first_item, " Screen to Screen, (Mode 5fh)") << c.model;
        EXPECT_EQ(corners[0], '\xC0') << c.model;
        EXPECT_EQ(corners[1], '\xD9') << c.model;
        EXPECT_EQ(corners[2], '#') << c.model << ": the box ends at row " << c.bottom;
        EXPECT_EQ(cell(c.bottom, 21), ' ') << c.model << ": the screen under the menu is restored";
    }
}

// The menu samples SR08 bit 6 as it opens and, when it was set, writes
// 40h to SR08 as it closes; with the bit clear it leaves SR08 alone.
TEST(BltSuite, MenuRestoresSr08Bit6WhenItCloses) {
    for (uint8_t sr08 : {uint8_t{0x40}, uint8_t{0x00}}) {
        BitbltBoard board({.keys = "Esc"});
        unlock_extended();
        seq_write(0x08, sr08);
        board.logger().log.clear();
        session.selection_index = 0;
        run_bitblt_menu();
        EXPECT_EQ(session.sr08_bit6, sr08);
        std::vector<std::string> writes;
        for (const std::string& s : board.logger().log)
            if (s.rfind("SR08=", 0) == 0) writes.push_back(s);
        if (sr08 == 0x40) {
            EXPECT_THAT(writes, testing::ElementsAre("SR08=40"));
        } else {
            EXPECT_THAT(writes, testing::IsEmpty());
        }
    }
}

TEST(BltSuite, BlankItemsOfTheKt207RunNothing) {
    BitbltBoard board({.model = "KT-207", .keys = "Down*15 Enter"});
    session.selection_index = 0;
    run_bitblt_menu();
    EXPECT_EQ(session.menu_request, 6);
    EXPECT_EQ(session.selection_index, 15);
    const auto& log = board.logger().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 0);
}

TEST(BltSuite, MemoryMappedMenuRunsItsTestThroughTheWindow) {
    BitbltBoard board({.keys = "Enter"});
    session.use_mmio = 1;
    session.selection_index = 0;
    run_bitblt_menu();
    EXPECT_EQ(session.menu_request, 9);
    const auto& log = board.logger().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "MMIO[40]=02"), 3);  // the screen-to-screen test
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 0);
    EXPECT_EQ(seq_read(0x17) & 0x04, 0);  // the window closed again
    EXPECT_THAT(board.pc().console(), HasSubstr("BITBLT, SCREEN TO SCREEN. (Mode 5Fh)\n"));
}

TEST(BltSuite, StressEndsAfterTheCycleInWhichAKeyCame) {
    for (uint8_t source : {uint8_t{0}, BLT_SRC_SYSTEM}) {
        BitbltBoard board;
        board.pc().machine().keyboard().press({'q', 0x10});
        session.host_transfer = source == BLT_SRC_SYSTEM;
        blt_test_stress(source);
        session.host_transfer = 0;
        const auto& log = board.logger().log;
        // One cycle: 192 + 180 + 1 + 180 transfers (and the box store for source 0).
        EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), source ? 553 : 554);
        EXPECT_EQ(session.last_key, 'q');
    }
}

TEST(BltSuite, MotionStopsAtAKey) {
    // A plain key, and Down (0, then scan code 50h): the whole keystroke
    // is taken, so the menu after the test does not move its bar.
    for (uint8_t ascii : {uint8_t{'q'}, uint8_t{0x00}}) {
        BitbltBoard board;
        board.pc().machine().keyboard().press({ascii, ascii == 0 ? uint8_t{0x50} : uint8_t{0x10}});
        blt_test_motion();
        const auto& log = board.logger().log;
        // The box kept and cleared, then one step (box and erase).
        EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 4);
        EXPECT_FALSE(key_pending()) << "key " << int{ascii};
    }
}

// The loops that run until the operator stops them are operator waits of
// their own: under /t they end at the time-out; without it a used-up
// script ends the run naming them.
struct UnattendedLoop {
    const char* name;
    const char* wait;
    void (*run)();
    std::vector<std::string> faults;
};
void PrintTo(const UnattendedLoop& c, std::ostream* os) { *os << c.name; }

class BltUnattendedLoop : public testing::TestWithParam<UnattendedLoop> {};

TEST_P(BltUnattendedLoop, EndsAtTheTimeOutUnderSlashT) {
    const UnattendedLoop& loop = GetParam();
    BitbltBoard board({.faults = loop.faults});
    const uint32_t start = time_seconds();
    loop.run();
    EXPECT_GE(time_seconds() - start, 3u);
    EXPECT_THAT(board.pc().waits(), testing::Contains(testing::StartsWith(std::string(loop.wait) + "|")));
    EXPECT_EQ(bios_data_byte(0x49), 3) << "back in text mode";
}

// Without /t the next scripted key is released to the loop's own wait,
// and ends it; the wait is what a used-up script would name.
TEST_P(BltUnattendedLoop, WithoutSlashTTheNextScriptedKeyEndsIt) {
    const UnattendedLoop& loop = GetParam();
    BitbltBoard board({.faults = loop.faults, .keys = "x x"});  // the second for the stuck test's end
    session.script_delay = 0;
    loop.run();
    EXPECT_THAT(board.pc().waits(), testing::Contains(testing::StartsWith(std::string(loop.wait) + "|")));
    EXPECT_FALSE(key_pending());
}

void stress_from_screen() { blt_test_stress(0); }
void stress_from_system() {
    session.host_transfer = 1;
    blt_test_stress(BLT_SRC_SYSTEM);
    session.host_transfer = 0;
}
// A stuck engine: the wait for the host transfer to finish.
void system_9x4_stuck() {
    session.host_transfer = 1;
    blt_test_system_9x4();
    session.host_transfer = 0;
}

INSTANTIATE_TEST_SUITE_P(Loops, BltUnattendedLoop,
                         testing::Values(UnattendedLoop{"StressFromScreen", "wait_stress", stress_from_screen, {}},
                                         UnattendedLoop{"StressFromSystem", "wait_stress", stress_from_system, {}},
                                         UnattendedLoop{"Freestyle", "wait_freestyle", blt_test_freestyle, {}},
                                         UnattendedLoop{"StuckHostTransfer", "wait_blt_host", system_9x4_stuck,
                                                        {"BLTBUSY=stuck"}}),
                         [](const testing::TestParamInfo<UnattendedLoop>& info) { return info.param.name; });
TEST(BltSuite, TimedOutHostTransferResetsTheEngineAndSkipsTheOtherBoxes) {
    BitbltBoard board({.faults = {"BLTBUSY=stuck"}});
    system_9x4_stuck();
    const auto& log = board.logger().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=04"), 1);
}

TEST(BltSuite, FreestyleWithoutAMouseDriverIsRefused) {
    BitbltBoard board({.model = "KT-303", .keys = "Down*17 Enter x"});
    session.mouse_present = 0;
    session.selection_index = 0;
    run_bitblt_menu();
    EXPECT_THAT(board.pc().console(), HasSubstr("ERROR:  This test requires a Microsoft compatible\n"));
}

TEST(BltSuite, FullScreenNeedsOneMegabyte) {
    BitbltBoard board({.model = "KT-205", .memory_kb = 512});
    blt_test_full_screen();
    EXPECT_THAT(board.pc().console(), HasSubstr("Not enough memory to do a full screen bitblt."));
    const auto& log = board.logger().log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "GR31=02"), 0);
}

}  // namespace
