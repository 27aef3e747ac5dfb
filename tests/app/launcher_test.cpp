// The kalvix executable as a user meets it: launcher options, the program's
// command line behind them, the console copy and the exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_kalvix.h"

namespace {

// One fixed time for the runs that are meant to reach the program, so two runs with the same words
// are also given the same clock.
constexpr char CLOCK[] = "--clock=2026-12-21T08:38:04";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct BadOption {
    // The words after the executable's name. KalvixFolder::run quotes each one, so an empty string
    // or a word with spaces still arrives as a single argument.
    std::vector<std::string> args;
    const char* named;  // what the one line must name
};

void PrintTo(const BadOption& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << ' ';
}

class BadLauncherOption : public ::testing::TestWithParam<BadOption> {};

TEST_P(BadLauncherOption, OneLineNamingItAndStatus2BeforeTheProgram) {
    KalvixFolder folder;
    const KalvixRun run = folder.run(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "the program must not have started";
    EXPECT_TRUE(contains(run.err, GetParam().named)) << run.err;
    // On empty text find() returns npos and size() - 1 wraps round to the same value, so the check
    // below would pass. This assertion ends the test first.
    ASSERT_FALSE(run.err.empty());
    // The first newline must also be the last character: "ab\n" has it at 2 and size() - 1 is 2,
    // while a second line would put the first newline earlier.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
}

// Repeats the word with a space after each copy, the last included. The table uses it for 1001
// copies of Down*1000, which is 1,001,000 events, just over the million, from a text of only about
// 10,000 characters.
std::string words_times(const std::string& word, int n) {
    std::string words;
    for (int i = 0; i < n; ++i) words += word + " ";
    return words;
}

// Each row is one run with one expected part, so the two --frobnicate rows repeat the same words
// to check both the option's name and the hint. Rows whose part starts with "kalvix: " and ends
// with a newline pin the whole line.
const BadOption BAD_OPTIONS[] = {
    {{"--frobnicate", "/x"}, "--frobnicate"},
    {{"--frobnicate", "/x"}, "(kalvix --help lists the launcher options)"},
    {{"--board", "KT-999"}, "KT-999"},
    // A name a slip away from a board's gets the board's.
    {{"--board", "KT-205X"}, "unknown board 'KT-205X'; did you mean KT-205?"},
    {{"--board", "kt-60"}, "did you mean KT-60X?"},
    {{"--board", "KT5OX"}, "did you mean KT-50X?"},
    {{"--board"}, "--board"},
    {{"--memory", "5M"}, "5M"},
    {{"--memory", "1024"}, "1024"},
    {{"--board", "KT-101", "--memory", "512K"}, "--memory 512K: a KT-101 board carries 256K"},
    {{"--fault", "CR09.9=0"}, "CR09.9=0"},
    {{"--fault", "CR09.7=0", "--fault", "BOGUS"}, "BOGUS"},
    {{"--bios-version", "1.5"}, "1.5"},
    {{"--bios-version", "x.05"}, "x.05"},
    {{"--clock", "2026-13-01T00:00:00"}, "2026-13-01T00:00:00"},
    {{"--clock", "yesterday"}, "yesterday"},
    {{"--keys", "Down Frobnicate"}, "Frobnicate"},
    {{"--keys", "@no/such/file"}, "no/such/file"},
    {{"--no-mouse=maybe"}, "--no-mouse"},
    // An empty value is not the default: it names the option.
    {{"--clock", ""}, "--clock: the value is empty"},
    {{"--memory="}, "--memory: the value is empty"},
    {{"--bios-version", ""}, "--bios-version: the value is empty"},
    {{"--keys", ""}, "--keys: the value is empty"},
    {{"--screenshots="}, "--screenshots: the value is empty"},
    {{"--com1", ""}, "--com1: the value is empty"},
    {{"--board", ""}, "--board: the value is empty"},
    {{"--fault=", "--fault", "CR09.7=0"}, "kalvix: --fault: the value is empty\n"},
    {{"--fault", "CR09.7=0", "--fault", ""}, "kalvix: --fault: the value is empty\n"},
    // A key file must be a regular file.
    {{"--keys", "@."}, "not a regular file"},
    {{"--keys", "@/dev/zero"}, "not a regular file"},
    // A million events at most, repeats counted.
    {{"--keys", words_times("Down*1000", 1001)}, "more than 1000000 keys and events"},
    // Bytes that are not printable ASCII are shown escaped.
    {{"--board", "KT-\x01\xC3\xBC"}, "unknown board 'KT-\\x01\\xC3\\xBC'"},
    {{"--clock", "2026\n"}, "--clock 2026\\x0A: expected"},
};

// There is no name generator, so each case is known by its row number, counted from 0. A row put
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, BadLauncherOption, ::testing::ValuesIn(BAD_OPTIONS));

TEST(Launcher, HelpListsTheOptionsAndBoards) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* part : {"--board", "--memory", "--fault", "--keys", "--clock", "--com1", "--lpt3", "KT-205",
                             "KT-60X", "kalvix /h"})
        EXPECT_TRUE(contains(run.out, part)) << part;
    // The memory each board can carry.
    EXPECT_TRUE(contains(run.out, "\n  256K: KT-101\n")) << run.out;
    // The closing newline makes this the complete list of boards for that memory choice. The next
    // check ends at a comma and pins only the first board of its list.
    EXPECT_TRUE(contains(run.out, "\n  256K, 512K or 1M: KT-102, KT-201, KT-201-B, KT-202, KT-202/203, KT-204, UNKNOWN\n"));
    EXPECT_TRUE(contains(run.out, "\n  256K, 512K, 1M, 2M, 3M or 4M: KT-205, "));
}

TEST(Launcher, ProgramWordsPassUntouchedAfterTheLauncherWords) {
    KalvixFolder folder;
    // "--keys" takes the next word; "/h" is the first program word.
    const KalvixRun run = folder.run({"--keys", "x", CLOCK, "/h"});
    // The scripted x answers the help screen's wait for a key. With no script the same /h ends
    // with status 3, as HeadlessWaitWithNoInputEndsAsAnOperatorAbort shows.
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.out, "Available options are:"));
}

TEST(Launcher, AProgramSyntaxErrorIsStatus3) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "/v", "/k"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.out, "\n*** INVALID CMD LINE PARAMETER OR SYNTAX ***\nAbnormal program termination\n"));
}

TEST(Launcher, ALaterDoubleDashWordBelongsToTheProgram) {
    KalvixFolder folder;
    // /x is the first program word and closes the launcher's own options, so the --board behind it
    // goes to the program although the launcher has an option of that name. The launcher still
    // adds its hint on standard error.
    const KalvixRun run = folder.run({CLOCK, "/x", "--board"});
    EXPECT_EQ(run.status, 3) << "the program refuses the word, not the launcher";
    EXPECT_TRUE(contains(run.out, "INVALID CMD LINE"));
    EXPECT_TRUE(contains(run.err, "kalvix: --board stands among the program's switches")) << run.err;
    EXPECT_TRUE(contains(run.err, "launcher options come first")) << run.err;
}

TEST(Launcher, ListsTheTestsAndTheFaultForms) {
    KalvixFolder folder;
    const KalvixRun tests = folder.run({"--list-tests"});
    EXPECT_EQ(tests.status, 0);
    EXPECT_EQ(tests.err, "");
    // Each part starts and ends with a newline, so a whole row is compared, column padding and the
    // note in parentheses included.
    for (const char* line : {"\n    0  self-check  Memory Test1, Write Mode 2, Read Mode 1\n",
                             "\n   11  self-check  Extended Reg Test  (every chip but the KT-101)\n",
                             "\n   34  screen      Mode 5F_60Hz Test Screen\n",
                             "\n   68  operator    Signature Generator Tests  (KT-202 and later)\n"})
        EXPECT_TRUE(contains(tests.out, line)) << line << tests.out;
    const KalvixRun faults = folder.run({"--list-faults"});
    EXPECT_EQ(faults.status, 0);
    // These two parts stop after the form and its padding, so the descriptions that follow can be
    // reworded without touching the test.
    EXPECT_TRUE(contains(faults.out, "\nREG.b=inv                       SR0B.2=inv ")) << faults.out;
    EXPECT_TRUE(contains(faults.out, "\nBLTBUSY=stuck ")) << faults.out;
}

TEST(Launcher, ConsoleIsCopiedAsUtf8) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "/x", "/n"});
    EXPECT_EQ(run.status, 0);
    // The literal is split before the 3 because a hex escape takes in every hex digit that
    // follows: "\x9F3" would be read as one escape too large for a char.
    EXPECT_TRUE(contains(run.out, "\nKT-50X MANUFACTURING TEST  VERSION 5.11 \xC3\x9F" "3\n")) << run.out;
}

TEST(Launcher, ReportFileKeepsTheProgramsOwnBytes) {
    KalvixFolder folder;
    // /f without a name writes the report to ~video.rpt in the working directory.
    const KalvixRun run = folder.run({CLOCK, "/x", "/n", "/f"});
    EXPECT_EQ(run.status, 0);
    // The same character as in the console test, here as the single byte E1 of code page 437
    // instead of the UTF-8 pair C3 9F.
    EXPECT_TRUE(contains(folder.file_text("~video.rpt"), "VERSION 5.11 \xE1" "3"));
}

TEST(Launcher, PortsWriteWhereTheLauncherSays) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--com2", "serial.txt", "/x", "/n", "/c2", "/p"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(contains(folder.file_text("serial.txt"), "MANUFACTURING TEST"));
    EXPECT_TRUE(contains(folder.file_text("LPT1"), "MANUFACTURING TEST")) << "default: the device's name";
    // --com2 replaces the default name, so no file called COM2 may appear beside serial.txt. LPT1
    // had no option and keeps its default.
    EXPECT_FALSE(folder.exists("COM2"));
}

TEST(Launcher, AnUnopenableReportFileEndsTheRunWithStatus0) {
    KalvixFolder folder;
    // The folder holds no script.txt either, but the exact comparison below allows only the report
    // file's message, so that failure must end the run before the script is complained of.
    const KalvixRun run = folder.run({CLOCK, "/fno_such_dir/x.rpt", "/uscript.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Could not open message file, aborting...\n\n");
}

TEST(Launcher, HeadlessWaitWithNoInputEndsAsAnOperatorAbort) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "/h"});  // the help screen waits for a key after its first page
    // run() ties standard input to /dev/null, so with no key script the wait can never be
    // answered.
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, "help screen")) << run.err;
    EXPECT_TRUE(contains(run.out, "Abnormal program termination\n"));
    EXPECT_FALSE(contains(run.out, "/s    runs Signature")) << "the second page never came";
}

TEST(Launcher, RefusedBiosEndsWithStatus0WhateverTheSwitches) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--vorsat-bios", "/k"});
    EXPECT_EQ(run.status, 0);
    // rfind with position 0 can match only at the very start of the text, so nothing may be
    // printed ahead of this message.
    EXPECT_EQ(run.out.rfind("\nPROGRAM ABORTED:  This version of the Manufacturing Test does\n", 0), 0u) << run.out;
    EXPECT_FALSE(contains(run.out, "INVALID"));
}

TEST(Identification, TheBoardOptionChoosesTheChip) {
    KalvixFolder folder;
    // The board is given in lower case and the banner must show it in capitals, so the option's
    // case does not matter.
    const KalvixRun run = folder.run({CLOCK, "--board", "kt-201-b", "/x", "/n"});
    EXPECT_TRUE(contains(run.out, "\nKT-201-B MANUFACTURING TEST  VERSION 5.11")) << run.out;
}

TEST(Identification, OverrideSwitchNamesTheKt50x) {
    KalvixFolder folder;
    const KalvixRun run = folder.run({CLOCK, "--board", "KT-205", "/*", "/x", "/n"});
    EXPECT_TRUE(contains(run.out, "\nKT-50X MANUFACTURING TEST  VERSION"));
}

TEST(Launcher, SameOptionsSameOutput) {
    // Two folders, so the second run cannot find files left by the first.
    KalvixFolder a, b;
    const std::vector<std::string> args{CLOCK, "--keys", "x", "/h"};
    EXPECT_EQ(a.run(args).out, b.run(args).out);
}

}  // namespace
