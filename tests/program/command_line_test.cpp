// The program's switches: what each command line sets, and what is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "session/session.h"

namespace {

// Hands argument lists to parse_command_line and checks both its result, 0 for an accepted line
// and 1 for a refused one, and the options it leaves in the global session. This helper resets the
// session and sets the family before parsing, so table rows do not see each other's options. A
// row's check runs after the parse and reads the session directly. Options set before an error
// stay set, which is why some refused lines have a check too. Tests that need a prepared session
// call parse_command_line themselves, because the helper would wipe it.
int parse(std::vector<std::string> words, uint16_t family_code = 20) {
    session = TestSession{};
    reset_session();
    // Set after both resets, so that they cannot undo it.
    session.family_code = family_code;
    // The first entry stands for the program name, as in main; the switches start at index 1.
    std::vector<const char*> argv{"kalvix"};
    // The pointers lead into words, which is not changed after this and lives until the call is
    // over.
    for (const std::string& w : words) argv.push_back(w.c_str());
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

struct Case {
    const char* title;
    std::vector<std::string> words;
    int result;
    // Empty where the result alone matters, as in most refused lines.
    std::function<void()> check;
};

// Shows the title in failure messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.title; }

class CommandLine : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLine, SetsTheOptions) {
    const Case& c = GetParam();
    // A wrong result ends the row here, before the check reads options that would mean little.
    ASSERT_EQ(parse(c.words), c.result) << c.title;
    // A row with nullptr holds an empty std::function, and calling that would throw.
    if (c.check) c.check();
}

// The lambda needs no capture because session is global. It reads the field when the row runs, not
// when the table is built.
#define EXPECT_FIELD(field, value) [] { EXPECT_EQ(session.field, value); }

// The number rows mark the limits: /r takes up to 65535 and wraps -1 to that value, but refuses
// 65536 and -32769; /e takes up to 4294967295 and wraps -2147483648 to 80000000h. The length rows
// do the same for text: "/v" and 93 fillers make the 95 characters that still pass, one more is
// refused.
const Case CASES[] = {
    {"empty line keeps defaults", {}, 0, [] {
         EXPECT_EQ(session.max_errors, 1u);
         EXPECT_EQ(session.pass_count, 1u);
         EXPECT_EQ(session.file_output, 0);
     }},
    {"/MQ is /m then /q", {"/MQ"}, 0, [] {
         EXPECT_EQ(session.menu_mode, 1);
         EXPECT_EQ(session.quiet, 1);
     }},
    {"-m acts as /m", {"-m"}, 0, EXPECT_FIELD(menu_mode, 1)},
    {"/? and /h", {"/?"}, 0, EXPECT_FIELD(show_help, 1)},
    {"/e5r3", {"/e5r3"}, 0, [] {
         // The number 5 ends at the r, which is then read as the next switch of the same word.
         EXPECT_EQ(session.max_errors, 5u);
         EXPECT_EQ(session.pass_count, 3u);
     }},
    {"/e then the word 10", {"/e", "10"}, 0, EXPECT_FIELD(max_errors, 10u)},
    {"/e then /r is a syntax error", {"/e", "/r"}, 1, nullptr},
    {"/e with no number in the word", {"/ex"}, 1, nullptr},
    {"/e-1 is read signed, compared unsigned", {"/e-1"}, 0, EXPECT_FIELD(max_errors, 0xFFFFFFFFu)},
    {"/e12v: the digits after the number are skipped", {"/e12v"}, 0, [] {
         // 12 is taken whole, so no digit is left over to be read as a switch, and v then acts as
         // /v. Compare /c5 and /d0, where the digit is left and refused.
         EXPECT_EQ(session.max_errors, 12u);
         EXPECT_EQ(session.verbose, 1);
     }},
    {"/r then 2 and /v", {"/r", "2", "/v"}, 0, [] {
         // The word 2 is used up as the count, and parsing goes on with /v.
         EXPECT_EQ(session.pass_count, 2u);
         EXPECT_EQ(session.verbose, 1);
     }},
    {"/r0 runs no pass", {"/r0"}, 0, EXPECT_FIELD(pass_count, 0u)},
    {"/r65535 is the largest count", {"/r65535"}, 0, EXPECT_FIELD(pass_count, 65535u)},
    {"/r65536 does not fit and is refused", {"/r65536"}, 1, nullptr},
    {"/r-32769 does not fit and is refused", {"/r", "-32769"}, 1, nullptr},
    {"/e4294967295 is the largest limit", {"/e4294967295"}, 0, EXPECT_FIELD(max_errors, 0xFFFFFFFFu)},
    {"/e-2147483648 wraps", {"/e-2147483648"}, 0, EXPECT_FIELD(max_errors, 0x80000000u)},
    {"/e4294967296 does not fit and is refused", {"/e4294967296"}, 1, nullptr},
    {"a number beyond any integer is refused", {"/e", "99999999999999999999999"}, 1, nullptr},
    {"/r-1 wraps to 65535", {"/r-1"}, 0, EXPECT_FIELD(pass_count, 65535u)},
    {"/r at the end keeps the default", {"/r"}, 0, EXPECT_FIELD(pass_count, 1u)},
    {"/f then - keeps the default name", {"/f", "-"}, 0, [] {
         // /f turns the file output on by itself; the - only declines to give a name.
         EXPECT_EQ(session.file_output, 1);
         EXPECT_STREQ(session.report_file_name, "~video.rpt");
     }},
    {"/f then a path", {"/f", "out.rpt"}, 0, [] { EXPECT_STREQ(session.report_file_name, "out.rpt"); }},
    {"/f with the path in the word", {"/fC:\\LOG\\A.RPT"}, 0, [] {
         EXPECT_STREQ(session.report_file_name, "C:\\LOG\\A.RPT");
     }},
    {"/f takes the rest of the word, switches included", {"/fvq"}, 0, [] {
         // v and q become the file name, so verbose stays off.
         EXPECT_STREQ(session.report_file_name, "vq");
         EXPECT_EQ(session.verbose, 0);
     }},
    {"/f at the end", {"/v", "/f"}, 0, [] {
         EXPECT_EQ(session.file_output, 1);
         EXPECT_STREQ(session.report_file_name, "~video.rpt");
     }},
    {"/u with a name", {"/uscript.txt"}, 0, [] {
         EXPECT_EQ(session.script_mode, 1);
         EXPECT_STREQ(session.script_file_name, "script.txt");
     }},
    {"/u alone takes no name, even from the next word", {"/u", "script.txt"}, 0, [] {
         // Unlike /f, /u looks for its name in its own word only. The next word is then a plain
         // word, which is ignored, so the line still passes.
         EXPECT_EQ(session.script_mode, 1);
         EXPECT_STREQ(session.script_file_name, "");
     }},
    {"/c5 selects port 1, then fails on 5", {"/c5"}, 1, EXPECT_FIELD(com_port, 1u)},
    {"/c3 /p2", {"/c3", "/p2"}, 0, [] {
         EXPECT_EQ(session.com_port, 3u);
         EXPECT_EQ(session.lpt_port, 2u);
     }},
    {"/p4 is port 1 then a bad switch", {"/p4"}, 1, EXPECT_FIELD(lpt_port, 1u)},
    {"/d7 /d", {"/d7"}, 0, EXPECT_FIELD(pattern_seconds, 7u)},
    {"/d without digit is 1", {"/dx"}, 0, [] {
         // The x is no digit, so the time falls back to 1 and the x is still read as the switch
         // /x.
         EXPECT_EQ(session.pattern_seconds, 1u);
         EXPECT_EQ(session.self_tests_only, 1);
     }},
    {"/d0 is 1 and then a bad switch 0", {"/d0"}, 1, EXPECT_FIELD(pattern_seconds, 1u)},
    {"/x /n /w /t /+ /z", {"/xnwt+z"}, 0, [] {
         // One slash serves the whole word. The z is accepted, which lets the length rows use it
         // as filler.
         EXPECT_EQ(session.self_tests_only, 1);
         EXPECT_EQ(session.patterns_only, 1);
         EXPECT_EQ(session.pause_after_error, 1);
         EXPECT_EQ(session.script_delay, 1);
         EXPECT_EQ(session.extended_tests, 1);
     }},
    {"a lone / is a syntax error", {"/"}, 1, nullptr},
    {"a lone - is a syntax error", {"-"}, 1, nullptr},
    {"a plain word is ignored", {"hello", "/v"}, 0, EXPECT_FIELD(verbose, 1)},
    {"an unknown switch", {"/k"}, 1, nullptr},
    {"/* overrides the family", {"/*"}, 0, [] {
         // The helper already starts from family 20, so the texts show the override here;
         // OverrideKeepsTheIdentifiedBitAndFlags starts from family 5.
         EXPECT_EQ(session.family_code, 20u);
         EXPECT_STREQ(session.model_text, "KT-50X");
         EXPECT_STREQ(session.title_text, "KT-50X MANUFACTURING TEST");
     }},
    {"a word of 95 characters is read", {"/v" + std::string(93, 'z')}, 0, EXPECT_FIELD(verbose, 1)},
    {"a word of 96 characters is refused", {"/v" + std::string(94, 'z')}, 1, nullptr},
    {"a report path of 81 characters is kept whole", {"/f", std::string(81, 'a')}, 0,
     [] { EXPECT_EQ(std::strlen(session.report_file_name), 81u); }},
    {"a report path of 82 characters is refused", {"/f", std::string(82, 'a')}, 1, nullptr},
    {"a script path of 80 characters is kept whole", {"/u" + std::string(80, 'b')}, 0,
     [] { EXPECT_EQ(std::strlen(session.script_file_name), 80u); }},
    {"a script path of 81 characters is refused", {"/u" + std::string(81, 'b')}, 1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, ::testing::ValuesIn(CASES));

TEST(CommandLineSignature, SwitchSOnlyFromFamilyThree) {
    struct Row { uint16_t family; uint16_t expected; };
    for (const Row row : {Row{1, 0}, Row{2, 0}, Row{3, 1}, Row{20, 1}}) {
        // The line is accepted for each family: below 3 the switch is passed over without an error
        // and signature_tests stays 0.
        ASSERT_EQ(parse({"/s"}, row.family), 0);
        EXPECT_EQ(session.signature_tests, row.expected) << "family " << row.family;
    }
}

TEST(CommandLineStart, ScriptDelayIsClearedWhenParsingStarts) {
    session = TestSession{};
    // Set by hand just before the call, so that a 0 afterwards can only come from the parser.
    session.script_delay = 1;
    const char* argv[] = {"kalvix"};
    ASSERT_EQ(parse_command_line(1, argv), 0);
    EXPECT_EQ(session.script_delay, 0);
}

TEST(CommandLineStart, OverrideKeepsTheIdentifiedBitAndFlags) {
    // Used for its reset and for family 5; the bit and flag have to be set after it.
    parse({}, 5);
    session.family_bit = 0x10;
    session.has_bus_select = 1;
    const char* argv[] = {"kalvix", "/*"};
    ASSERT_EQ(parse_command_line(2, argv), 0);
    EXPECT_EQ(session.family_code, 20u);
    // Only the code moves to 20: the bit stays at the 10h set above, not the 100h that identifying
    // a KT-50X gives.
    EXPECT_EQ(session.family_bit, 0x10u);
    EXPECT_EQ(session.has_bus_select, 1u);
}

}  // namespace
