/*
 * Prints the program's switch summary through the console, under the session's title and the maker
 * line, and pauses for a keystroke when a page is full. One loop walks a fixed table of texts,
 * counting lines for the pause and entries for the single line that depends on the chip family.
 * The session must already hold its title text and family code.
 */
#include "driver/help_screen.h"

#include "output/console.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

constexpr const char* HELP_LINES[] = {
    "Program options are selectable with switches specified on the",
    "command line:  kalvix /switches",
    " ",
    "Available options are:",
    "  /h    this help screen (/? also accepted)",
    "  /m    provides a menu to select individual patterns/tests",
    "  /x    run self-checking tests only (do not display test patterns)",
    "  /n    don't run self-checking tests (display test patterns only)",
    "  /d<n> max time in secs. that each test pattern is displayed",
    "  /v    generate detailed messages on test status",
    "  /q    do not display messages to standard output (con:)",
    "        (some msgs will be forced to con: unless /c or /p selected)",
    "  /e<n> number of errors permitted before program aborts",
    "  /w    pause after error msg (until any key press)",
    "  /t    delay 3 sec to run next test in script file without",
    "        waiting for key pressed",
    "  /r<n> number of (test) passes; default <n>: 1",
    "  /c<n> send message output to com<n>, default <n>: 1",
    "  /p<n> send message output to lpt<n>, default <n>: 1",
    "  /f<path name>  send msg output to disk file",
    "        <path name> name of file, default ~video.rpt",
    "  /+    runs extended tests along with standard tests",
    "  /u<path name> run KALVIX from command line with user-defined",
    "        script file, instead of default tests and test order.",
    "  /s    runs Signature tests (for KT-202 & above only)",
};
// Points at the /s entry: a table line added or removed above it means changing this number too,
// or the family check blanks the wrong line.
constexpr int SIGNATURE_LINE = 24;  // 0-based: line 25 of the table

constexpr const char MAKER_LINE[] = "Copyright (C) DARVELMONTEK, INC.  All rights reserved.";
constexpr int LINES_PER_PAGE = 16;
constexpr int FIRST_PAGE_USED = 3;  // the two heading lines and the blank after them

}  // namespace

void print_help_screen() {
    console_printf("%s, %s,\n", session.title_text, SHORT_VERSION_TEXT);
    console_printf("%s\n\n", MAKER_LINE);
    int lines_on_page = FIRST_PAGE_USED;
    int index = 0;
    for (const char* line : HELP_LINES) {
        // Below family 3 an empty line replaces the /s text and still counts toward the page.
        if (index++ == SIGNATURE_LINE && session.family_code < 3)
            console_text("\n");
        else
            console_printf("%s\n", line);
        // Starting from 3, the count reaches 16 after 13 table lines, just below /e; the remaining
        // 12 lines end without a second prompt.
        if (++lines_on_page == LINES_PER_PAGE) {
            console_text("\nPress any key to continue...\n\n");
            operator_wait("help_page", "help screen");
            read_keystroke();
            lines_on_page = 0;
        }
    }
    console_text("\n");
}
