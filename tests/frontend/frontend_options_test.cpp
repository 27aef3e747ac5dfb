// The frontend's launcher options, through the launcher's own parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_options.h"

namespace {

// The option fields are compared only when the row runs, and message_part only when it is refused.
// terminal comes last with a default, so just the row that needs it names it.
struct Row {
    std::vector<std::string> words;
    bool runs;
    std::string screenshots;
    bool at_exit, window;
    std::string message_part;  // of the one-line error
    bool terminal = false;
};

TEST(FrontendOptions, ParsedAndRefused) {
    // With no words neither window nor terminal is set, the same result as "--display=headless".
    // The refused rows cover an unknown value, a missing value and a value given to a switch that
    // takes none.
    const Row rows[] = {
        {{}, true, "", false, false, ""},
        {{"--display", "window"}, true, "", false, true, ""},
        {{"--display", "terminal"}, true, "", false, false, "", true},
        {{"--display=headless"}, true, "", false, false, ""},
        {{"--screenshots", "shots", "--screenshot-at-exit", "/t"}, true, "shots", true, false, ""},
        {{"--display", "windows"}, false, "", false, false, "--display"},
        {{"--display"}, false, "", false, false, "--display"},
        {{"--screenshots"}, false, "", false, false, "--screenshots"},
        {{"--screenshot-at-exit=maybe"}, false, "", false, false, "--screenshot-at-exit"},
    };
    for (const Row& row : rows) {
        std::vector<const char*> argv{"kalvix", "--clock", "2026-12-21T08:38:04"};
        // The pointers borrow from row.words, which outlives the parse.
        for (const std::string& w : row.words) argv.push_back(w.c_str());
        // Fresh options for each row keep one row's settings from showing up in the next.
        app::LauncherOptions o;
        const app::LauncherDecision d = app::parse_launcher_options(static_cast<int>(argv.size()), argv.data(), o);
        SCOPED_TRACE(row.words.empty() ? std::string("(none)") : row.words.front());
        EXPECT_EQ(d.run_program, row.runs) << d.text;
        if (row.runs) {
            EXPECT_EQ(o.frontend.screenshots_dir, row.screenshots);
            EXPECT_EQ(o.frontend.screenshot_at_exit, row.at_exit);
            EXPECT_EQ(o.frontend.window, row.window);
            EXPECT_EQ(o.frontend.terminal, row.terminal);
        } else {
            // A refusal must give status 2 and name the option at fault.
            EXPECT_EQ(d.exit_status, 2);
            EXPECT_NE(d.text.find(row.message_part), std::string::npos) << d.text;
        }
    }
}

}  // namespace
