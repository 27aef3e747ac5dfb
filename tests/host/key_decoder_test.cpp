// Terminal bytes to BIOS key words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/key_decoder.h"

namespace {

std::vector<uint16_t> decode(const std::string& bytes, bool then_silence = true) {
    KeyDecoder d;
    d.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // flush() stands for the silence after the last byte: it settles what the decoder still holds,
    // so a lone 1Bh comes out as the Esc key 011Bh instead of waiting for more.
    if (then_silence) d.flush();
    std::vector<uint16_t> keys;
    while (d.has_key()) keys.push_back(d.pop());
    return keys;
}

// A key word carries the scan code in its high byte and the character in its low byte: "a" is
// 1E61h, scan code 1Eh and character 61h. Keys without a character, such as the arrows, have 00h
// there.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<uint16_t> keys;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw escape bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyDecoding : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoding, GivesTheBiosKeyWords) { EXPECT_EQ(decode(GetParam().bytes), GetParam().keys); }

// In the xterm forms the number after the semicolon is 1 plus the modifier bits (Shift 1, Alt 2,
// Ctrl 4), so 1;5A is Ctrl+Up, 8D00h. An unknown sequence gives no key, and the "a" after it still
// counts. A cut-off one falls apart into its bytes: Esc, then "[" as 1A5Bh.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoding,
    ::testing::Values(
        Case{"Letters", "aZ", {0x1E61, 0x2C5A}},
        Case{"DigitsAndShiftedDigits", "1!", {0x0231, 0x0221}},
        Case{"Space", " ", {0x3920}},
        Case{"EnterAsCarriageReturnOrLineFeed", "\r\n", {0x1C0D, 0x1C0D}},
        Case{"BackspaceAsDeleteOrCtrlH", "\x7f\x08", {0x0E08, 0x0E08}},
        Case{"Tab", "\t", {0x0F09}},
        Case{"CtrlLetter", "\x03", {0x2E03}},
        Case{"LoneEscape", "\x1b", {0x011B}},
        Case{"EscapeTwice", "\x1b\x1b", {0x011B, 0x011B}},
        Case{"Arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
        Case{"ArrowsInApplicationMode", "\x1bOA\x1bOD", {0x4800, 0x4B00}},
        Case{"HomeEndBothForms", "\x1b[H\x1b[1~\x1b[F\x1b[4~", {0x4700, 0x4700, 0x4F00, 0x4F00}},
        Case{"InsDelPgUpPgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0x5200, 0x5300, 0x4900, 0x5100}},
        Case{"F1ToF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
        Case{"F1AndF5OnTheLinuxConsole", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
        Case{"F5ToF12", "\x1b[15~\x1b[17~\x1b[21~\x1b[24~", {0x3F00, 0x4000, 0x4400, 0x8600}},
        Case{"AltWithALetterOrADigit", "\x1bx\x1b" "1", {0x2D00, 0x7800}},
        Case{"ShiftTab", "\x1b[Z", {0x0F00}},
        Case{"XtermModifiers", "\x1b[1;5A\x1b[15;2~\x1b[1;3D", {0x8D00, 0x5800, 0x9B00}},
        Case{"UnknownSequenceIsDroppedWhole", "\x1b[99~a", {0x1E61}},
        Case{"CutOffSequenceAfterSilence", "\x1b[", {0x011B, 0x1A5B}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, HoldsAnEscapeUntilTheRestOfTheSequenceComes) {
    KeyDecoder d;
    d.feed(reinterpret_cast<const uint8_t*>("\x1b["), 2);
    EXPECT_TRUE(d.holding());
    EXPECT_FALSE(d.has_key());
    // The final "A" completes the sequence by itself; no flush or passing of time is needed.
    d.feed(reinterpret_cast<const uint8_t*>("A"), 1);
    EXPECT_FALSE(d.holding());
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.pop(), 0x4800);
}

}  // namespace

namespace {

// There is no flush here, so each report must be finished by its own last byte. The two checks
// also prove that no part of it leaked out as keys or stayed held.
std::vector<MouseReport> mouse_of(const std::string& bytes) {
    KeyDecoder d;
    d.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::vector<MouseReport> reports;
    while (d.has_mouse()) reports.push_back(d.pop_mouse());
    EXPECT_FALSE(d.has_key()) << "a mouse report typed keys";
    EXPECT_FALSE(d.holding());
    return reports;
}

using Kind = MouseReport::Kind;

// Terminals count cells from 1 and reports from 0, so 10;5 becomes column 9, row 4. A final "M" is
// a press and "m" a release. Button code 2, the right button, becomes 1. Adding 32 marks motion:
// 35 is a move with no button down and 32 one with the left button held, and both give button 0.
TEST(KeyDecoder, SgrMouseReportsBecomeMovesAndClicksOnCells) {
    EXPECT_EQ(mouse_of("\x1b[<0;10;5M\x1b[<0;10;5m"),
              (std::vector<MouseReport>{{Kind::Press, 0, 9, 4}, {Kind::Release, 0, 9, 4}}));
    EXPECT_EQ(mouse_of("\x1b[<2;1;1M"), (std::vector<MouseReport>{{Kind::Press, 1, 0, 0}}));
    EXPECT_EQ(mouse_of("\x1b[<35;120;40M\x1b[<32;3;4M"),
              (std::vector<MouseReport>{{Kind::Move, 0, 119, 39}, {Kind::Move, 0, 2, 3}}));
    // The wheel and malformed reports are taken whole and give nothing.
    EXPECT_TRUE(mouse_of("\x1b[<64;5;5M\x1b[<0;5M\x1b[<0;;5M\x1b[<0;5;5;5M").empty());
}

// The report is popped first although "a" arrived before it: keys and mouse reports are fetched
// independently, and each kind keeps its own order.
TEST(KeyDecoder, KeysAroundAMouseReportStayKeys) {
    KeyDecoder d;
    const std::string bytes = "a\x1b[<0;2;3Mb";
    d.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(d.has_mouse());
    EXPECT_EQ(d.pop_mouse(), (MouseReport{Kind::Press, 0, 1, 2}));
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.pop(), 0x1E61);
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.pop(), 0x3062);
}

TEST(KeyDecoder, ALoneEscapeIsEscOnceTheWaitHasPassed) {
    KeyDecoder d;
    // The third argument is the time of arrival in milliseconds. The wait is inclusive: one
    // millisecond short of ESCAPE_WAIT_MS the escape is still held, and at exactly that age it
    // becomes the Esc key.
    d.feed(reinterpret_cast<const uint8_t*>("\x1b"), 1, 1000);
    d.expire(1000 + KeyDecoder::ESCAPE_WAIT_MS - 1);
    EXPECT_TRUE(d.holding());
    EXPECT_FALSE(d.has_key());
    d.expire(1000 + KeyDecoder::ESCAPE_WAIT_MS);
    EXPECT_FALSE(d.holding());
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.pop(), 0x011B);
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsWithinTheWaitIsOneKey) {
    KeyDecoder d;
    d.feed(reinterpret_cast<const uint8_t*>("\x1b"), 1, 1000);
    d.expire(1010);
    d.feed(reinterpret_cast<const uint8_t*>("[B"), 2, 1010);
    // By now the sequence is complete, so a late expire() finds nothing held and must not add an
    // Esc after the Down key.
    d.expire(2000);
    ASSERT_TRUE(d.has_key());
    EXPECT_EQ(d.pop(), 0x5000);
    EXPECT_FALSE(d.has_key());
}

}  // namespace
