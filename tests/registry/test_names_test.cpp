// The test table and how script lines name its entries.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "driver/registry/script_runner.h"
#include "driver/registry/test_names.h"
#include "driver/registry/test_table.h"
#include "session/session.h"

namespace {

// Checks how a script line comes to run a test: the reader splits a file into lines, a line is
// matched against a name, and the table gives the row with its function and optional gate. The
// reader cases go through read_all, which returns the text of a line with its usable flag, so
// damaged input can be told from a line that merely names nothing. The gate cases write the chip
// codes straight into the shared session.
std::string upper(const char* s) {
    std::string out(s);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 7Fh can be in a plain char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

TEST(TestNames, AreUniqueIgnoringCaseAndFitTheirField) {
    ASSERT_EQ(TEST_COUNT, 122);
    std::set<std::string> seen;
    for (uint16_t i = 0; i < TEST_COUNT; ++i) {
        EXPECT_LE(std::strlen(test_name(i)), TEST_NAME_MAX_LENGTH) << i;
        // Script lines match without regard to case, so two names differing only in case would
        // both answer to one line. insert reports such a repeat with second == false.
        EXPECT_TRUE(seen.insert(upper(test_name(i))).second) << "duplicate name at " << i;
    }
    EXPECT_STREQ(test_name(89), "Memory Test2, Write Mode 0, Read Mode 0");
    EXPECT_STREQ(test_name(121), "delay");
}

struct LineCase {
    const char* line;
    const char* name;
    bool matches;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

class LineNamesTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineNamesTest, FoldsOnlyAsciiLettersAndTrimsNothing) {
    const LineCase& c = GetParam();
    EXPECT_EQ(line_names_test(c.line, c.name), c.matches) << '"' << c.line << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineNamesTest,
    testing::Values(LineCase{"Mode 3 Test Screen", "Mode 3 Test Screen", true},
                    LineCase{"mode 3 test screen", "Mode 3 Test Screen", true},
                    LineCase{"MODE 3 TEST SCREEN", "Mode 3 Test Screen", true},
                    LineCase{" Mode 3 Test Screen", "Mode 3 Test Screen", false},
                    LineCase{"Mode 3 Test Screen ", "Mode 3 Test Screen", false},
                    LineCase{"Mode 3 Test Screen, 8 pages", "Mode 3 Test Screen", false},
                    LineCase{"Mode 3 Test", "Mode 3 Test Screen", false},
                    LineCase{"", "delay", false},
                    LineCase{"DELAY", "delay", true},
                    // Only A-Z fold: the code page 437 letters E1h and 9Ah are other bytes.
                    LineCase{"\xE1", "\x9A", false},
                    LineCase{"x\xE1", "X\xE1", true}));

// Reads every line of `content` through the script reader.
std::vector<std::pair<std::string, bool>> read_all(const std::string& content) {
    // tmpfile opens in binary mode, so CR, NUL and 1Ah bytes reach the reader unchanged. The
    // rewind below is also required between writing and reading the same stream.
    std::FILE* f = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), f);
    std::rewind(f);
    std::vector<std::pair<std::string, bool>> lines;
    char line[SCRIPT_LINE_MAX + 1];
    bool usable = false;
    while (read_script_line(f, line, usable)) lines.emplace_back(line, usable);
    std::fclose(f);
    return lines;
}

TEST(ScriptLines, OverlongLineIsSkippedWholeAndTheNextLineReadFromItsStart) {
    // 99 blanks and "delay" make 104 characters, over the limit of 99. A reader that merely cut
    // the line there would return the rest as a line of its own, and that would name a real test;
    // the count of 2 rules this out.
    const std::string long_line(99, ' ');
    auto lines = read_all(long_line + "delay\ndelay\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].second);
    EXPECT_EQ(lines[1], (std::pair<std::string, bool>{"delay", true}));
}

TEST(ScriptLines, LineOfExactly99CharactersIsKept) {
    const std::string line(99, 'x');
    auto lines = read_all(line + "\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::pair<std::string, bool>{line, true}));
}

TEST(ScriptLines, BinaryDataNeverNamesATest) {
    // The length 11 is given because a std::string built from the bare literal would stop at the
    // NUL. FF FE, by contrast, is a usable line that matches no name.
    auto lines = read_all(std::string("delay\0junk\n", 11) + "\xFF\xFE\n" + "delay");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].second);  // a NUL inside: not "delay"
    EXPECT_TRUE(lines[1].second);
    EXPECT_FALSE(line_names_test(lines[1].first.c_str(), "delay"));
    EXPECT_EQ(lines[2], (std::pair<std::string, bool>{"delay", true}));  // no newline at the end
}

TEST(ScriptLines, DosLineEndsAndEmptyLines) {
    // Only the line end is removed: the two blanks survive, and an empty line is returned as a
    // line, not taken for the end of the file.
    auto lines = read_all("delay\r\n\n  \r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, "delay");
    EXPECT_EQ(lines[1].first, "");
    EXPECT_EQ(lines[2].first, "  ");
}

// A DOS editor's Ctrl-Z ends the file: a name right before it is read,
// and what follows it is not read at all.
TEST(ScriptLines, CtrlZEndsTheFile) {
    // The literal is split after \x1A because a hex escape takes in as many hex digits as follow,
    // and the "de" of "delay" are such digits.
    auto lines = read_all("delay\r\nMode 3 Test Screen\x1A" "delay\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (std::pair<std::string, bool>{"Mode 3 Test Screen", true}));
    EXPECT_TRUE(read_all("\x1A" "delay\n").empty());
}

// A byte-order mark is skipped at the start of the file only, so the first
// line still names its test; a file shorter than the mark is read as it is.
TEST(ScriptLines, ByteOrderMarkAtTheStartIsSkipped) {
    auto lines = read_all("\xEF\xBB\xBF" "delay\n\xEF\xBB\xBF" "delay\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair<std::string, bool>{"delay", true}));
    EXPECT_EQ(lines[1].first, "\xEF\xBB\xBF" "delay");
    lines = read_all("\xEF\xBB");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "\xEF\xBB");
}

TEST(TestTable, EveryIndexHasItsRowAndNothingPastTheEnd) {
    for (uint16_t i = 0; i < TEST_COUNT; ++i) {
        const TestRow* row = find_test(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->index, i);
        EXPECT_NE(row->run, nullptr) << i;
    }
    // Valid indexes run from 0 to 121, so 122 is the first one refused. test_name answers an empty
    // string there, not a null pointer, so its result can still be compared as text.
    EXPECT_EQ(find_test(TEST_COUNT), nullptr);
    EXPECT_EQ(find_test(0xFFFF), nullptr);
    EXPECT_STREQ(test_name(TEST_COUNT), "");
}

struct GateCase {
    uint16_t index;
    uint16_t family_code;
    uint16_t memory_code;
    bool runs;
};
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << "test " << c.index << " on family " << c.family_code << ", memory " << c.memory_code;
}

class DispatchGate : public testing::TestWithParam<GateCase> {};

TEST_P(DispatchGate, FollowsTheChip) {
    const GateCase& c = GetParam();
    session.family_code = c.family_code;
    session.memory_code = c.memory_code;
    const TestRow* entry = find_test(c.index);
    ASSERT_NE(entry, nullptr);
    // A row without a gate runs on any chip; the test must check for null before calling.
    const bool runs = entry->gate == nullptr || entry->gate();
    EXPECT_EQ(runs, c.runs) << "index " << c.index << " family " << c.family_code;
}

// For tests 11 and 68 the refused case has the higher memory code and the accepted one has 0, so
// family alone must decide. Test 64 is the opposite: family stays 3, and memory code 1 is refused
// while 2 runs.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchGate,
                         testing::Values(GateCase{11, 1, 5, false}, GateCase{11, 2, 0, true},
                                         GateCase{64, 3, 1, false}, GateCase{64, 3, 2, true},
                                         GateCase{67, 2, 5, false}, GateCase{60, 1, 0, true},
                                         GateCase{68, 2, 5, false}, GateCase{68, 3, 0, true},
                                         GateCase{69, 4, 5, false}, GateCase{85, 5, 0, true},
                                         GateCase{90, 1, 0, false}, GateCase{98, 2, 0, true},
                                         GateCase{101, 2, 5, false}, GateCase{108, 3, 0, true},
                                         GateCase{99, 1, 0, true}, GateCase{121, 1, 0, true}));

}  // namespace
