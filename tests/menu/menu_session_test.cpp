// Whole menu sessions: the program started with /m on a simulated board and
// driven by a key script, in-process and through the kalvix binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "driver/menu/menu_items.h"
#include "driver/program_main.h"
#include "session/session.h"
#include "text_screen.h"

namespace {

// The row and column lit (attribute 4Fh) on the menu screen, or -1.
struct Lit {
    int row = -1;
    int column = -1;
};

// Probes one cell per column and row, which is enough because the highlight covers an item's first
// cell. The first match wins, and -1 for both fields means nothing is lit.
Lit lit_item() {
    for (int row = MENU_FIRST_ROW; row <= MENU_LAST_ROW; ++row) {
        if (screen_attr(row, 1) == 0x4F) return {row, LEFT_COLUMN};
        if (screen_attr(row, RIGHT_COLUMN) == 0x4F) return {row, RIGHT_COLUMN};
    }
    return {};
}

struct MenuRun {
    int status = -1;
    Lit lit;  // at the last wait of the main menu
    std::string console;
};

// Runs the whole program in-process until the key script ends it. The simulated machine is gone
// once this returns, so the console text is copied out first; the global session outlives it, and
// the tests read the final row and column there.
MenuRun run_menu(const char* model, const char* keys, std::vector<std::string> faults = {}) {
    SimulatedPc pc({.model = model, .faults = std::move(faults), .keys = keys});
    MenuRun run;
    // Installed before program_main, which returns only when the run is over. Each main menu wait
    // overwrites the last result, so the final one remains. The name is compared as a std::string
    // because comparing two char pointers would compare addresses.
    pc.platform().set_wait_hook([&](const char* wait, const ScreenLabel&) {
        if (std::string(wait) == "main_menu") run.lit = lit_item();
    });
    const char* argv[] = {"kalvix", "/m"};
    run.status = program_main(2, argv);
    run.console = pc.console();
    return run;
}

struct NavigationCase {
    const char* title;
    const char* model;
    const char* keys;  // after the title screen's key, before the Esc
    int row;
    uint16_t column;
};

void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.title; }

class MenuNavigation : public ::testing::TestWithParam<NavigationCase> {};

// Compares both the session and the screen, so a move that changes the stored position without
// redrawing the highlight fails too.
TEST_P(MenuNavigation, HighlightEndsOnTheItem) {
    const NavigationCase& c = GetParam();
    // Space leaves the title screen and Esc ends the program. The joined string is a temporary
    // that lives until the end of this statement, long enough for the pointer passed to run_menu.
    const MenuRun run = run_menu(c.model, (std::string("Space ") + c.keys + " Esc").c_str());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(session.menu_row, c.row);
    EXPECT_EQ(session.menu_column, c.column);
    EXPECT_EQ(run.lit.row, c.row) << "on the screen";
    EXPECT_EQ(run.lit.column, c.column) << "on the screen";
}

// Clicks give row and column counted from 1: 8,40 is row 7, column 39, in the right column, and
// 10,34 is column 33, the frame. In the letters case M goes right on row 2, P twice reaches 4 and
// H returns to 3.
const NavigationCase NAVIGATION_CASES[] = {
    {"up from the first item", "KT-50X", "Up", 15, LEFT_COLUMN},
    {"family 1: up lands on the last remaining left item", "KT-101", "Up", 13, LEFT_COLUMN},
    {"family 1: the right column ends at row 15", "KT-101", "Right Up", 15, RIGHT_COLUMN},
    {"family 2: the right column ends at row 17", "KT-102", "Right Up Up", 16, RIGHT_COLUMN},
    {"family 3: down from the last right item wraps", "KT-202", "Right Up Down", 2, RIGHT_COLUMN},
    {"family 5: two right items gone", "KT-205", "Right Up", 23, RIGHT_COLUMN},
    {"left from a low right row", "KT-50X", "Right Up Up Left", 15, LEFT_COLUMN},
    {"letters act as arrows", "KT-50X", "M P P H", 3, RIGHT_COLUMN},
    // The clicked item is the mode 6 screen; Space ends its wait.
    {"a click moves the highlight and runs the item", "KT-50X", "LeftClick@8,40 Space", 7, RIGHT_COLUMN},
    {"a click after a key runs the clicked item", "KT-50X", "Down LeftClick@8,40 Space", 7, RIGHT_COLUMN},
    {"a click below a shortened column is ignored", "KT-202", "LeftClick@24,40", 2, LEFT_COLUMN},
    {"a click on the frame is ignored", "KT-50X", "Down LeftClick@10,34", 3, LEFT_COLUMN},
    // The arrow that closes the status box is taken whole: its scan code
    // does not move the highlight as a second key.
    {"an arrow closing the status box moves nothing", "KT-50X", "Down V Down", 3, LEFT_COLUMN},
};

INSTANTIATE_TEST_SUITE_P(Keys, MenuNavigation, ::testing::ValuesIn(NAVIGATION_CASES));

class MenuExit : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuExit, EndsTheProgramNormally) {
    const MenuRun run = run_menu("KT-50X", (std::string("Space Down ") + GetParam()).c_str());
    EXPECT_EQ(run.status, 0);
    // The literal is split after E1h because a hex escape takes in every hex digit that follows,
    // and the 3 would become part of it.
    EXPECT_NE(run.console.find("Exiting KT-50X MANUFACTURING TEST, v.5.11 \xE1" "3...\n"), std::string::npos);
}

// Counted from 1, the click at 48,5 falls on the Exit tab in row 47, and 1,1 is the first cell of
// the title bar.
INSTANTIATE_TEST_SUITE_P(Ways, MenuExit,
                         ::testing::Values("Esc", "E", "e", "Alt+E", "LeftClick@48,5", "LeftClick@1,1"));

class MenuStatus : public ::testing::TestWithParam<const char*> {};

// The first Down moves from row 2 to 3. The x closes the box and is used up by it, and the second
// Down then moves to row 4, which shows that the menu takes keys again.
TEST_P(MenuStatus, OpensTheStatusBoxAndReturns) {
    const MenuRun run = run_menu("KT-50X", (std::string("Space Down ") + GetParam() + " x Down Esc").c_str());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find(" Video Status "), std::string::npos);
    EXPECT_NE(run.console.find("EEPROM:                      Present"), std::string::npos);
    EXPECT_EQ(session.menu_row, 4) << "the key after the box moves on";
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuStatus, ::testing::Values("V", "v", "Alt+V", "LeftClick@48,18"));

// Three times Down goes from row 2 to row 5, the sequencer test. The Space after each Enter ends
// the wait on the result. The second test must still run after the first has failed.
TEST(MenuSession, LeftColumnFailuresNeitherCountNorStopTheMenu) {
    // Sequencer test on a board whose SR02 bit 3 is stuck, then the CRTC test.
    const MenuRun run = run_menu("KT-50X", "Space Down Down Down Enter Space Down Enter Space Esc", {"SR02.3=0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find("Test failed on:  Sequencer Registers"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("Test passed, no errors detected for:  CRTC Registers"), std::string::npos);
    EXPECT_EQ(session.failed_registers, 0);
}

struct KalvixRun {
    int status = -1;
    std::string out;
};

// The command goes through a shell, so a key script with blanks has to come in quotes. A status of
// -1 means that the pipe could not be opened or that the program did not exit normally.
KalvixRun run_kalvix(const std::string& arguments) {
    KalvixRun run;
    // Error output is joined to standard output, so the tests can search both in one text.
    const std::string command = std::string(KALVIX_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // Called only after reading to the end of the output; a child with a full pipe could not
    // finish while it is being waited for.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Space leaves the title screen, three times Down reaches row 5, Enter runs the test, the next
// Space ends its wait and Esc leaves the menu.
TEST(MenuSession, BinaryRunsALeftColumnTestAndExitsWithStatusZero) {
    // Title screen, down to the sequencer test, run it, continue, leave.
    const KalvixRun run = run_kalvix("--keys 'Space Down Down Down Enter Space Esc' /m");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Test passed, no errors detected for:  Sequencer Registers"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Exiting KT-50X MANUFACTURING TEST"), std::string::npos) << run.out;
}

// The script has no Esc, so the menu is still waiting when the keys run out. The run must then end
// with status 3 and name the wait it was stuck in, not hang.
TEST(MenuSession, BinaryEndsAsAnAbortWhenTheScriptRunsOutInTheMenu) {
    const KalvixRun run = run_kalvix("--keys 'Space Down' /m");
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_NE(run.out.find("main_menu"), std::string::npos) << run.out;
}

}  // namespace
