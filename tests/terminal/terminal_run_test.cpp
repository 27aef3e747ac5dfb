// kalvix --display terminal on a pseudo-terminal, read back as a terminal
// shows it: the menu driven by keys and the mouse, the help pages, and the
// terminal given back at every end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
    ASSERT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW}; }))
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
    EXPECT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW + 1}; }))
        << "Down moves the highlight to the next item";

    t.send("\x1bOA");  // Up, as a terminal in application mode sends it
    EXPECT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()) == std::vector<int>{FIRST_ITEM_ROW}; }));

    t.send("\r");
    EXPECT_TRUE(t.wait_for_text("Test passed, no errors detected for:")) << t.screen().screen_text();
    t.send("\x1b");
    ASSERT_TRUE(t.wait_for([&] { return highlighted_rows(t.screen()).size() == 1; })) << "back at the menu";
    t.send("\x1b");
    EXPECT_EQ(t.wait_exit(), 0);
    expect_terminal_given_back(t);
    EXPECT_NE(t.screen().screen_text().find("Exiting KT-50X MANUFACTURING TEST"), std::string::npos)
        << "the last text screen stays readable\n"
        << t.screen().screen_text();
}

TEST(TerminalRun, CtrlCIsAnOperatorAbortThatGivesTheTerminalBack) {
    Folder folder;
    PtyTerminal t(folder.path(), {CLOCK, "--display", "terminal", "/m"});
    open_menu(t);
    t.send("\x03");
    EXPECT_EQ(t.wait_exit(), 3);
    expect_terminal_given_back(t);
    const std::string text = t.screen().screen_text();
    EXPECT_NE(text.find("Abnormal program termination"), std::string::npos) << text;
    EXPECT_NE(text.find("kalvix: SIGINT: the run was interrupted"), std::string::npos)
        << "standard error follows on the normal screen\n"
        << text;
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
        return t.screen().row_text(19).find("The 80x50 text screen is clipped") != std::string::npos &&
               t.screen().row_text(2).rfind("║ Write Mode 2, Read Mode 1 Test ║", 0) == 0;
    })) << t.screen().screen_text();
}

}  // namespace
