// The start-up order and the ends of the program, in-process on the
// stand-in PC (the run modes of later subsystems say they are not built).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_search.h"
#include "driver/program_main.h"
#include "fake_pc.h"
#include "session/session.h"

namespace {

// Runs the entire program in-process through program_main and checks its exit status, console
// text, opened files, waits and the BIOS bytes it leaves behind. Keys a run will wait for are
// queued before it starts, and the fake chip, BIOS bytes and unopenable names are prepared then
// too. The session is global and can still be inspected after the program has returned. Together
// the cases fix the order of start-up: BIOS check, then options, then outputs, then the banner and
// the run.
constexpr char SYNTAX_ERROR[] = "\n*** INVALID CMD LINE PARAMETER OR SYNTAX ***\nAbnormal program termination\n";

// argv holds pointers into words, which is a by-value parameter and so outlives the call to
// program_main.
int run_program(std::vector<std::string> words) {
    std::vector<const char*> argv{"kalvix"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    return program_main(static_cast<int>(argv.size()), argv.data());
}

class Startup : public ::testing::Test {
protected:
    FakePc pc;
    void SetUp() override { pc.memory[0x449] = 7; }  // start-up mode 7, so restores are visible
    bool file_exists(const char* name) { return std::filesystem::exists(pc.folder / name); }
};

TEST_F(Startup, SyntaxErrorEndsWithStatus3BeforeAnyFileIsOpened) {
    // The valid /f comes before the bad /k, yet nothing may be opened: the command line is checked
    // as a whole first.
    EXPECT_EQ(run_program({"/fout.rpt", "/k"}), 3);
    EXPECT_EQ(pc.console, SYNTAX_ERROR);
    EXPECT_TRUE(pc.opened.empty());
    EXPECT_EQ(pc.memory[0x449], 7);
}

TEST_F(Startup, HelpWithValidOptionsOpensNothing) {
    pc.press('x');
    EXPECT_EQ(run_program({"/f", "/c1", "/h"}), 0);
    EXPECT_TRUE(pc.opened.empty());
    // rfind with position 0 tests only for a match at the very start. The literal is split after
    // \xE1 because the 3 would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(pc.console.rfind("KT-50X MANUFACTURING TEST, v.5.11 \xE1" "3,\n", 0), 0u);
    EXPECT_EQ(pc.memory[0x449], 7);
}

TEST_F(Startup, HelpPagesOnceAfterThirteenLines) {
    pc.press('x');
    ASSERT_EQ(run_program({"/?"}), 0);
    const std::string pause = "\nPress any key to continue...\n\n";
    EXPECT_EQ(count_of(pc.console, pause), 1u);
    EXPECT_EQ(pc.waits, std::vector<std::string>{"help_page"});
    const size_t at = pc.console.find(pause);
    // Line 13 ends the first page, line 14 opens the second.
    const std::string line_13 = "  /e<n> number of errors permitted before program aborts\n";
    const std::string line_14 = "  /w    pause after error msg (until any key press)\n";
    // Comparing the text directly before and after the prompt fixes where the page breaks, not
    // just that it breaks once.
    EXPECT_EQ(pc.console.substr(at - line_13.size(), line_13.size()), line_13);
    EXPECT_EQ(pc.console.substr(at + pause.size(), line_14.size()), line_14);
    EXPECT_NE(pc.console.find("  /s    runs Signature tests (for KT-202 & above only)\n\n"), std::string::npos);
}

// The key that turns the page is taken whole: an arrow's scan code left in
// the keyboard buffer would be typed at the DOS prompt after the program.
TEST_F(Startup, HelpPageTakesAnExtendedKeyWhole) {
    pc.press(0);
    pc.press(0x48);  // Up
    ASSERT_EQ(run_program({"/h"}), 0);
    EXPECT_FALSE(pc.key_pending());
}

TEST_F(Startup, HelpLeavesTheSignatureLineEmptyBelowFamily3) {
    pc.chip_id = 0x11;  // KT-102 with the unlock: family 2
    pc.press('x');
    ASSERT_EQ(run_program({"/h"}), 0);
    EXPECT_EQ(pc.console.find("/s    runs"), std::string::npos);
    // The first newline ends the script line, the second is the emptied signature line, and the
    // third is the blank line that follows it in either case.
    EXPECT_NE(pc.console.find("script file, instead of default tests and test order.\n\n\n"), std::string::npos);
}

TEST_F(Startup, OutputsOpenInOrderAndTheFirstFailureEndsTheRun) {
    struct Row {
        std::vector<std::string> words;
        std::vector<std::string> unopenable;
        std::vector<std::string> tried;
        const char* message;
    };
    // Files are tried in a fixed order, whatever the order of the options: with /c3 /p2 it is
    // still LPT2 and then COM3. In the first row the script is never tried, because the report
    // file has already failed.
    const Row rows[] = {
        {{"/fr.rpt", "/uscript.txt"}, {"r.rpt"}, {"r.rpt"}, "Could not open message file, aborting...\n\n"},
        {{"/fr.rpt", "/unothere"}, {"nothere"}, {"r.rpt", "nothere"},
         "Could not open user-defined script file, aborting...\n\n"},
        {{"/u"}, {""}, {""}, "Could not open user-defined script file, aborting...\n\n"},
        {{"/p2", "/c3"}, {"LPT2"}, {"LPT2"}, "Could not open message output device at LPT2, aborting...\n\n"},
        {{"/c3", "/p2"}, {"COM3"}, {"LPT2", "COM3"}, "Could not open message output device at COM3, aborting...\n\n"},
    };
    for (const Row& row : rows) {
        // A new PC for each row starts with empty lists of opened files and console text.
        FakePc local;
        for (const std::string& n : row.unopenable) local.unopenable.insert(n);
        EXPECT_EQ(run_program(row.words), 0) << row.message;
        EXPECT_EQ(local.opened, row.tried) << row.message;
        // An exact match: the run ends before the banner is printed.
        EXPECT_EQ(local.console, row.message);
        EXPECT_EQ(session.report_stream, nullptr) << "files closed";
    }
}

TEST_F(Startup, DefaultRunAnnouncesItself) {
    ASSERT_EQ(run_program({"/n", "/x", "/f"}), 0);
    const std::string banner = "\nKT-50X MANUFACTURING TEST  VERSION 5.11 \xE1" "3\n\n";
    EXPECT_EQ(pc.console.rfind(banner, 0), 0u);
    // With no name after /f the report goes to ~video.rpt, and in this run the banner is all it
    // receives.
    EXPECT_EQ(pc.file_text("~video.rpt"), banner);
    EXPECT_EQ(pc.memory[0x449], 7);
    EXPECT_EQ(session.report_stream, nullptr);
}

TEST_F(Startup, QuietKeepsTheBannerOffTheConsoleOnly) {
    ASSERT_EQ(run_program({"/q", "/x", "/f"}), 0);
    EXPECT_EQ(pc.console.find("MANUFACTURING TEST"), std::string::npos);
    EXPECT_NE(pc.file_text("~video.rpt").find("MANUFACTURING TEST"), std::string::npos);
}

TEST_F(Startup, FontAddressesReadInTurn) {
    ASSERT_EQ(run_program({"/x", "/n"}), 0);
    EXPECT_EQ(session.font_segment, 0xC000u);
    // The fake BIOS gives each font a different offset, so two fonts stored in each other's place
    // would show.
    EXPECT_EQ(session.font_8x16, 0x1000u);
    EXPECT_EQ(session.font_8x14, 0x2000u);
    EXPECT_EQ(session.font_8x8, 0x3000u);
}

TEST_F(Startup, RefusedBiosEndsWithStatus0BeforeTheOptionsAreRead) {
    // Byte 1B7H is the high byte of the segment in interrupt vector 6DH, as 6DH * 4 is 1B4H. It
    // points the vector at the C000H area, where the text is placed 30 bytes in.
    pc.memory[0x1B7] = 0xC0;
    std::memcpy(&pc.memory[0xC0000 + 30], "VORSX", 5);
    // Had the options been read, /k would have ended the run with status 3, so status 0 shows that
    // the BIOS check came first.
    EXPECT_EQ(run_program({"/k"}), 0);
    EXPECT_EQ(pc.console.rfind("\nPROGRAM ABORTED:", 0), 0u);
    EXPECT_EQ(pc.console.find("INVALID"), std::string::npos);
}

TEST_F(Startup, FamilyOneIsNeverCheckedForTheRefusedBios) {
    pc.memory[0x1B7] = 0xC0;
    std::memcpy(&pc.memory[0xC0000 + 30], "VORSX", 5);
    // The same BIOS text is present as in the test before; only the chip differs. Without a
    // working unlock this one is taken as family 1, and the run goes on.
    pc.unlock_works = false;
    pc.chip_id = 0x77;
    EXPECT_EQ(run_program({"/x", "/n"}), 0);
    EXPECT_EQ(pc.console.find("PROGRAM ABORTED"), std::string::npos);
    EXPECT_EQ(session.family_code, 1u);
}

TEST_F(Startup, MemorySizeIsReadForFamilyTwoAndAbove) {
    // 10H units of 64 KB are 1024 KB, which the session stores as code 2.
    pc.memory_64k_units = 0x10;
    ASSERT_EQ(run_program({"/x", "/n"}), 0);
    EXPECT_EQ(session.memory_code, 2u);
}

TEST_F(Startup, MenuModeShowsTheTitleSwitchesNumLockOffAndExits) {
    // Bit 20H is Num Lock. The other bit is set to show that the program clears Num Lock alone and
    // leaves the rest of the byte as it was.
    pc.memory[0x417] = 0x20 | 0x01;
    pc.press('k');   // leaves the title screen
    pc.press(0x1B);  // leaves the menu
    ASSERT_EQ(run_program({"/m"}), 0);
    EXPECT_EQ(pc.memory[0x417], 0x01);
    EXPECT_EQ(session.numlock_was_on, 1u);
    EXPECT_EQ(pc.waits.front(), "title_screen");
    EXPECT_NE(pc.console.find("Exiting KT-50X MANUFACTURING TEST, v.5.11 \xE1" "3...\n"), std::string::npos);
    EXPECT_EQ(pc.memory[0x449], 7);
}

TEST_F(Startup, EveryRunStartsFromAFreshSession) {
    // The first run leaves verbose on and a limit of 9 in the global session. The second gives
    // neither option and must see the defaults, 0 and 1.
    ASSERT_EQ(run_program({"/v", "/e9", "/n", "/x"}), 0);
    ASSERT_EQ(run_program({"/n", "/x"}), 0);
    EXPECT_EQ(session.verbose, 0);
    EXPECT_EQ(session.max_errors, 1u);
}

}  // namespace
