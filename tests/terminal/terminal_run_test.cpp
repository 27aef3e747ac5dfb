// kalvix --display terminal on a pseudo-terminal, read back as a terminal
// shows it: the menu driven by keys and the mouse, the help pages, and the
// terminal given back at every end.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

class Folder {
public:
    Folder() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("kalvix_terminal_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

const std::string CLOCK = "--clock=2026-12-21T08:38:04";
constexpr int FIRST_ITEM_ROW = 2;  // "Write Mode 2, Read Mode 1 Test"
constexpr int LAST_ITEM_ROW = 42;  // inside the frame

// The rows of the menu's left column whose item stands out from the frame
// around it: the highlighted one.
std::vector<int> highlighted_rows(const VtermScreen& s) {
    std::vector<int> rows;
    for (int r = FIRST_ITEM_ROW; r <= LAST_ITEM_ROW; ++r) {
        if (s.cell(r, 3).background != s.cell(r, 0).background) rows.push_back(r);
    }
    return rows;
}

// kalvix /m up to its main menu, with the first item highlighted.
void open_menu(PtyTerminal& t) {
    ASSERT_TRUE(t.wait_for_text("Graphics 640x480")) << "the title screen\n" << t.screen().screen_text();
    t.send("\r");
    ASSERT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW}; }, "the highlight on row " + std::to_string(FIRST_ITEM_ROW)))
        << t.screen().screen_text();
}

void expect_terminal_given_back(const PtyTerminal& t) {
    EXPECT_FALSE(t.screen().alternate_screen()) << "back on the normal screen";
    EXPECT_TRUE(t.screen().cursor_visible());
    EXPECT_EQ(t.screen().mouse_mode(), 0) << "mouse reporting off";
    EXPECT_TRUE(t.echo_and_canonical()) << "the terminal's own settings back";
}

TEST(TerminalRun, ArrowKeysMoveTheHighlightEnterRunsATestEscLeaves) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"});
    open_menu(t);
    EXPECT_NE(t.screen().row_text(1).find("REGISTER TESTS"), std::string::npos);
    EXPECT_EQ(t.screen().row_text(2).rfind("║ Write Mode 2, Read Mode 1 Test ║", 0), 0u);

    t.send("\x1b[B");
    EXPECT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW + 1}; }, "the highlight on row " + std::to_string(FIRST_ITEM_ROW + 1)))
        << "Down moves the highlight to the next item";

    t.send("\x1bOA");  // Up, as a terminal in application mode sends it
    EXPECT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW}; }, "the highlight on row " + std::to_string(FIRST_ITEM_ROW)));

    t.send("\r");
    EXPECT_TRUE(t.wait_for_text("Test passed, no errors detected for:")) << t.screen().screen_text();
    t.send("\x1b");
    ASSERT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()).size() == 1; }, "one highlighted menu row")) << "back at the menu";
    t.send("\x1b");
    EXPECT_EQ(t.wait_exit(), 0);
    expect_terminal_given_back(t);
    const std::string text = t.screen().screen_text();
    const size_t exiting = text.find("Exiting KT-50X MANUFACTURING TEST");
    EXPECT_NE(exiting, std::string::npos) << "the last text screen stays readable\n" << text;
    EXPECT_EQ(text.find("Exiting", exiting + 1), std::string::npos)
        << "the console text is on the screen, not copied to standard output as well\n"
        << text;
}

TEST(TerminalRun, TheRunsTextFollowsOnTheNormalScreen) {
    Folder folder;
    { std::ofstream(folder.path() + "/T.TXT") << "Sequencer Reg Test\n"; }
    PtyTerminal t(folder.path(), {CLOCK, "--board", "KT-101", "--display", "terminal", "/v", "/t", "/uT.TXT"});
    EXPECT_EQ(t.wait_exit(), 0);
    expect_terminal_given_back(t);
    // The start-up mode is restored before the end, so the last screen is
    // blank: the report is there because the console copy follows.
    const std::string text = t.screen().screen_text();
    const size_t report = text.find("Test passed, no errors detected for:  Sequencer Registers");
    EXPECT_NE(report, std::string::npos) << text;
    EXPECT_EQ(text.find("Test passed", report + 1), std::string::npos) << "once\n" << text;
}

// Ctrl-C, SIGTERM and SIGHUP end the run as the operator's abort; a crash
// ends the process by its signal. Each gives the terminal back, and what
// went to standard error meanwhile follows on the normal screen.
struct Ending {
    const char* name;
    std::string keys;  // typed, or
    int signal;        // sent
    int status;
    std::string after;  // on the normal screen afterwards
};
void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }

class TerminalEnd : public ::testing::TestWithParam<Ending> {};

TEST_P(TerminalEnd, GivesTheTerminalBack) {
    const Ending& e = GetParam();
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"});
    open_menu(t);
    if (e.signal != 0) {
        ::kill(t.pid(), e.signal);
    } else {
        t.send(e.keys);
    }
    EXPECT_EQ(t.wait_exit(), e.status);
    expect_terminal_given_back(t);
    const std::string text = t.screen().screen_text();
    EXPECT_NE(text.find(e.after), std::string::npos) << text;
    if (e.status == 3) {
        EXPECT_NE(text.find("Abnormal program termination"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TerminalEnd,
    ::testing::Values(Ending{"CtrlC", "\x03", 0, 3, "kalvix: SIGINT: the run was interrupted"},
                      Ending{"Sigterm", "", SIGTERM, 3, "kalvix: SIGTERM: the run was interrupted"},
                      Ending{"Sighup", "", SIGHUP, 3, "kalvix: SIGHUP: the run was interrupted"},
                      Ending{"Crash", "", SIGSEGV, 128 + SIGSEGV,
                             "Write Mode 2, Read Mode 1 Test ║ 80 column text mode 3 (color)"},
                      Ending{"CrashSaysSo", "", SIGABRT, 128 + SIGABRT,
                             "kalvix: crashed (SIGABRT); the terminal is restored"}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminal that goes away while SIGHUP is ignored (as under nohup) ends
// the run as the operator gone, as the window's close does, instead of a
// menu that polls a dead terminal for ever.
TEST(TerminalRun, AVanishedTerminalIsTheOperatorGone) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "--result", "result.json", "/m"}, 80, 52, {},
                  true);
    open_menu(t);
    t.hang_up();
    EXPECT_EQ(t.wait_exit(), 3);
    std::ifstream result(folder.path() + "/result.json");
    const std::string text((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"end\": \"operator_abort\""), std::string::npos) << text;
    EXPECT_NE(text.find("the terminal has gone away: operator abort"), std::string::npos) << text;
}

TEST(TerminalRun, AResizedTerminalIsRedrawnWhole) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"}, 70, 20);
    ASSERT_TRUE(t.wait_for_text("Graphics 640x480"));
    t.send("\r");
    ASSERT_TRUE(t.wait_for_text("80x50 screen, rows 1-19 shown")) << t.screen().screen_text();
    t.resize(80, 52);
    EXPECT_TRUE(t.wait_for([&] {
        return t.screen().screen_text().find("clipped") == std::string::npos &&
               t.screen().row_text(49).find("╚") != std::string::npos;
    })) << t.screen().screen_text();
    EXPECT_EQ(t.screen().row_text(2).rfind("║ Write Mode 2, Read Mode 1 Test ║", 0), 0u) << t.screen().screen_text();
}

TEST(TerminalRun, ScriptedKeysComeBesideTheKeyboard) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--keys", "Enter Down Down", "--display", "terminal", "/m"});
    EXPECT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW + 2}; }, "the highlight on row " + std::to_string(FIRST_ITEM_ROW + 2)))
        << t.screen().screen_text();
    t.send("\x1b[A");  // and the operator types on
    EXPECT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW + 1}; }, "the highlight on row " + std::to_string(FIRST_ITEM_ROW + 1)));
}

TEST(TerminalRun, HelpPagesOnAKey) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/h"}, 80, 25);
    ASSERT_TRUE(t.wait_for_text("Press any key to continue...")) << t.screen().screen_text();
    EXPECT_EQ(t.screen().screen_text().find("/w    pause after error msg"), std::string::npos) << "page two waits";
    t.send(" ");
    EXPECT_TRUE(t.wait_for_text("/w    pause after error msg")) << t.screen().screen_text();
    EXPECT_EQ(t.wait_exit(), 0);
    expect_terminal_given_back(t);
    EXPECT_NE(t.screen().screen_text().find("/s    runs Signature tests"), std::string::npos)
        << "the help stays on the screen after the end";
}

TEST(TerminalRun, AClickOnAnItemRunsIt) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"});
    open_menu(t);
    EXPECT_EQ(t.screen().mouse_mode(), 3) << "mouse reporting with any motion";
    // SGR reports count from 1: row 6 is the fifth item ("CRTC Reg Test").
    t.send("\x1b[<35;10;7M\x1b[<0;10;7M\x1b[<0;10;7m");
    EXPECT_TRUE(t.wait_for_text("Test passed, no errors detected for:  CRTC")) << t.screen().screen_text();
}

TEST(TerminalRun, ATerminalSmallerThanTheScreenShowsItClippedWithANote) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"}, 70, 20);
    ASSERT_TRUE(t.wait_for_text("Graphics 640x480"));
    t.send("\r");
    EXPECT_TRUE(t.wait_for([&] {
        return t.screen().row_text(19).rfind("80x50 screen, rows 1-19 shown: enlarge the terminal", 0) == 0 &&
               t.screen().row_text(2).rfind("║ Write Mode 2, Read Mode 1 Test ║", 0) == 0;
    })) << t.screen().screen_text();
}

// On an 80x24 terminal the last items of the menu's right column lie below
// the rows shown: moving the highlight there (Up from the first item wraps
// round to the last) scrolls the view after it.
TEST(TerminalRun, TheViewFollowsTheHighlightBelowTheRowsShown) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"}, 80, 24);
    open_menu(t);
    t.send("\x1b[C");
    t.send("\x1b[A");
    EXPECT_TRUE(t.wait_for([&] {
        return t.screen().screen_text().find("Memory Mapped I/O Bitblt Tests") != std::string::npos &&
               t.screen().row_text(23).rfind("80x50 screen, rows 4-26 shown: enlarge the terminal", 0) == 0;
    })) << t.screen().screen_text();
}

// Without a display a wait that gets no key ends the run, saying how to
// give it keys.
TEST(HeadlessRun, AWaitWithoutKeysNamesTheDisplays) {
    Folder folder;
    const std::string command = "cd '" + folder.path() + "' && '" KALVIX_BINARY "' " + CLOCK +
                                " /m >/dev/null 2>.stderr </dev/null; echo $? >.status";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream status(folder.path() + "/.status"), err(folder.path() + "/.stderr");
    std::string status_text, err_text;
    std::getline(status, status_text);
    std::getline(err, err_text);
    EXPECT_EQ(status_text, "3");
    EXPECT_EQ(err_text,
              "kalvix: no more scripted input: the program is waiting at title_screen (title screen); to answer it at the keyboard, "
              "run kalvix with --display terminal (in this terminal) or --display window");
}

}  // namespace

namespace {

// Without a terminal to draw on, or one terminfo cannot drive, the run is
// refused before it starts, with one line, and the terminal is left alone.
TEST(TerminalRefused, ATerminalTypeThatCannotPlaceTheCursor) {
    for (const char* term : {"TERM=dumb", "TERM=no-such-terminal"}) {
        Folder folder;
        PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"}, 132, 25, {term});
        EXPECT_EQ(t.wait_exit(), 2) << term;
        EXPECT_EQ(t.screen().row_text(0).rfind("kalvix: --display terminal: ", 0), 0u) << t.screen().screen_text();
        EXPECT_EQ(t.screen().row_text(1), "") << "one line";
        EXPECT_TRUE(t.echo_and_canonical());
    }
}

TEST(TerminalRefused, NoTerminalAtAll) {
    Folder folder;
    const std::string command = "cd '" + folder.path() + "' && setsid '" KALVIX_BINARY
                                "' --display terminal /m </dev/null >.out 2>&1; echo $? >.status";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream status(folder.path() + "/.status"), out(folder.path() + "/.out");
    std::string status_text, out_text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    std::getline(status, status_text);
    EXPECT_EQ(status_text, "2");
    EXPECT_EQ(out_text,
              "kalvix: --display terminal needs a terminal: standard output is not one, and there is no controlling "
              "terminal\n");
}

}  // namespace
