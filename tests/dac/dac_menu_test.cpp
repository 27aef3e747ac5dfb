// The comprehensive DAC test as the technician runs it: from the main menu,
// through the mode dialog, to the verdict and the error file.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include <cstdio>
#include <cstring>

#include "common/forwarding_platform.h"
#include "common/simulated_pc.h"
#include "diag/dac/dac_error_log.h"
#include "driver/program_main.h"
#include "session/session.h"
#include "menu/text_screen.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct MenuRun {
    int status = -1;
    std::string console;
    std::string error_file;
    std::vector<uint8_t> modes_at_waits;  // BIOS mode at each operator wait
    std::string screen_rows;              // text rows 26-27 (0-based) at each wait
    size_t tones = 0;
};

// The error file refused, or every write into it failing.
class ErrorFileFaults : public ForwardingPlatform {
public:
    ErrorFileFaults(Platform& inner, bool refuse) : ForwardingPlatform(inner), refuse_(refuse) {}
    std::FILE* open_file(const char* name, const char* mode) override {
        if (std::strcmp(name, DAC_ERROR_FILE) != 0) return ForwardingPlatform::open_file(name, mode);
        return refuse_ ? nullptr : std::fopen("/dev/full", "w");
    }

private:
    bool refuse_;
};

// The title screen's key, Up to the last left item (the DAC test), Enter,
// then `keys`, then Esc to leave the menu.
MenuRun run_dac_test(const std::string& keys, std::vector<std::string> faults = {}, int file_fault = -1) {
    SimulatedPc pc({.faults = std::move(faults), .keys = "Space Up Enter " + keys + " Esc"});
    std::optional<ErrorFileFaults> files;
    if (file_fault >= 0) files.emplace(pc.platform(), file_fault == 0);
    MenuRun run;
    pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        run.modes_at_waits.push_back(pc.machine().memory().read(0x449));
        for (int row = 26; row <= 27; ++row) run.screen_rows += screen_text(row, 0, 80) + "\n";
    });
    const char* argv[] = {"kalvix", "/m"};
    run.status = program_main(2, argv);
    run.console = pc.console();
    run.error_file = pc.file_text(DAC_ERROR_FILE);
    run.tones = pc.tones().size();
    return run;
}

TEST(DacMenu, DialogRefusesBadTextAndModesAndLeavesWithEsc) {
    const MenuRun run = run_dac_test("\"12\" Enter Esc \"XY\" Enter Esc Esc");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.screen_rows, HasSubstr("Invalid VGA Mode..."));
    EXPECT_THAT(run.screen_rows, HasSubstr("Illegal HEX Value..."));
    EXPECT_EQ(run.tones, 4u) << "each error box beeps twice";
    EXPECT_THAT(run.console, Not(HasSubstr("TESTING COMPLETE")));
    // The first wait is the title screen's; the menu and its dialogs are mode 3.
    ASSERT_GT(run.modes_at_waits.size(), 1u);
    for (size_t i = 1; i < run.modes_at_waits.size(); ++i) EXPECT_EQ(run.modes_at_waits[i], 3) << "no mode is set";
}

TEST(DacMenu, GoodBoardPassesWithoutTouchingTheErrorFile) {
    const MenuRun run = run_dac_test("\"5F\" Enter Space");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.console, HasSubstr("\nTESTING COMPLETE, ALL DAC TESTS PASSED (NO ERRORS FOUND)\n"));
    EXPECT_EQ(run.error_file, "");
    EXPECT_EQ(session.dac_error_runs, 0);
}

TEST(DacMenu, TwoFaultyRunsLeaveOneFileWithTwoHeadings) {
    const MenuRun run = run_dac_test("\"13\" Enter Space Enter \"13\" Enter Space", {"DAC[80].blue.1=1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.console, HasSubstr("\nTESTING COMPLETE, ERRORS FOUND...\n"));
    EXPECT_THAT(run.console, HasSubstr("SEE OUTPUT FILE 'DACTEST.ERR' FOR ERROR LIST.\n"));
    EXPECT_EQ(session.dac_error_runs, 2);
    size_t headings = 0;
    for (size_t at = run.error_file.find("DAC COMPREHENSIVE TEST ERROR REPORT, MODE 13h:\n"); at != std::string::npos;
         at = run.error_file.find("DAC COMPREHENSIVE TEST ERROR REPORT", at + 1))
        ++headings;
    EXPECT_EQ(headings, 2u);
    EXPECT_THAT(run.error_file, HasSubstr("All Zeroes Test:  ADR: 80h, DST: 00h, RGB(written): 00h, 00h, 00h, "
                                          "RGB(read): 00h, 00h, 02h"));
}

// The verdict sends the technician to the error file: when its lines could
// not all be written there, a line after the verdict says so.
TEST(DacMenu, AnErrorFileThatCannotBeWrittenIsToldAfterTheVerdict) {
    const std::string told = "SEE OUTPUT FILE 'DACTEST.ERR' FOR ERROR LIST.\n\n\a"
                             "THE ERROR LIST COULD NOT BE WRITTEN COMPLETELY TO 'DACTEST.ERR'.\n";
    for (int refused : {1, 0}) {
        SCOPED_TRACE(refused ? "file refused" : "writes fail");
        const MenuRun run = run_dac_test("\"13\" Enter Space", {"DAC[80].blue.1=1"}, refused ? 0 : 1);
        EXPECT_EQ(run.status, 0);
        EXPECT_THAT(run.console, HasSubstr("\nTESTING COMPLETE, ERRORS FOUND...\n"));
        EXPECT_THAT(run.console, HasSubstr(told));
    }
    const MenuRun written = run_dac_test("\"13\" Enter Space", {"DAC[80].blue.1=1"});
    EXPECT_THAT(written.console, Not(HasSubstr("COULD NOT BE WRITTEN")));
}

}  // namespace
