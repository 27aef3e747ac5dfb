// The video status box: its lines per chip family, the EEPROM behind SR08
// on the simulated board, and the screen put back afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/file_contents.h"
#include "common/simulated_pc.h"
#include "driver/menu/status_screen.h"
#include "output/mouse.h"
#include "output/screen_lib.h"
#include "host/console_copy.h"
#include "session/session.h"
#include "text_screen.h"
#include "video/bios_modes.h"
#include "video/chip_id.h"
#include "video/vga_registers.h"

namespace {

// A board identified as at start-up, on the 80 x 50 menu screen.
struct Board {
    // Members are constructed before the constructor body runs, so the simulated machine already
    // exists when the set-up calls below use it.
    SimulatedPc pc;
    explicit Board(SimulatedPcOptions options) : pc(std::move(options)) {
        // The session is a global that outlives each test. Assigning a fresh TestSession keeps
        // selections, names and texts from an earlier case out of this one.
        session = TestSession{};
        identify_chip();
        reset_session();
        set_bios_mode(3);
        scr_set_video_mode(3);
        scr_set_text_rows(50);
        mouse_reset();
    }
};

// The text of 1-based screen row `row` inside the box (columns 21-64).
std::string box_line(int row) {
    // screen_text counts from 0, so row 11 becomes 10 and columns 21-64 become 20-63, which is 44
    // characters. Trailing blanks are then trimmed so that the expected strings need no padding.
    std::string s = screen_text(row - 1, 20, 44);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

struct StatusCase {
    const char* title;
    const char* model;
    // Register presets handed to SimulatedPc, such as "SR17=10"; an empty list leaves the board at
    // its power-on values.
    std::vector<std::string> faults;
    std::vector<std::string> lines;  // box rows 11 onwards
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's title in a
// failure instead of the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.title; }

class StatusLines : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLines, ShowTheBoard) {
    const StatusCase& c = GetParam();
    Board b({.model = c.model, .faults = c.faults, .keys = "Esc"});
    std::vector<std::string> seen;
    // The rows have to be read while the box waits for its key, because the menu is back on the
    // screen once show_video_status returns. Only the first wait is recorded; a second one would
    // append the rows again and upset the count.
    b.pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) {
        if (!seen.empty()) return;
        // Reads one row more than the case lists, to pick up the lower frame: with seven lines,
        // rows 11-17 hold the text and row 18 the frame.
        for (int row = 11; row < 11 + static_cast<int>(c.lines.size()) + 1; ++row) seen.push_back(box_line(row));
    });
    show_video_status();
    // An ASSERT, since the loop below indexes seen. It also fails the test when the box never
    // waited and seen stayed empty.
    ASSERT_EQ(seen.size(), c.lines.size() + 1);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(seen[i], c.lines[i]) << "row " << 11 + i;
    EXPECT_EQ(seen.back(), std::string(44, '\xC4')) << "the bottom frame follows the last line";
}

// The box's lines; "SR0F=hh" and "SR17=hh" fix the straps the lines decode.
const char* const EEPROM_OK = "EEPROM:                      Present";
const char* const RAS_6 = "RAS Timing:                  6 MCLK RAS";
const char* const RAS_8 = "RAS Timing:                  8 MCLK RAS";

// The bus code in the titles is SR17 shifted right by 3: 10h gives 2 and 20h gives 4. Its meaning
// depends on the family: code 2 is 386SX on the KT-206 but Reserved on the KT-302, code 4 is
// Reserved on the KT-60X but Intel PCI on the KT-302. The KT-205 and KT-101 cases expect no bus
// line, so their box is one row shorter.
const StatusCase STATUS_CASES[] = {
    {"family 5 without bus select: straps at power-on", "KT-205", {},
     {"Video Controller Type:       KT-205", "BIOS Version:                1.20", "Total Video Memory:          1024K",
      "Monitor Type Set:            0", EEPROM_OK, RAS_6, "Default MCLK Select:         50.11363 MHz"}},
    {"family 5: both MCLK bits select", "KT-205", {"SR0F=03"},
     {"Video Controller Type:       KT-205", "BIOS Version:                1.20", "Total Video Memory:          1024K",
      "Monitor Type Set:            0", EEPROM_OK, RAS_8, "Default MCLK Select:         37.58523 MHz"}},
    {"family 5 with bus select: code 2 is the 386SX", "KT-206", {"SR17=10"},
     {"Video Controller Type:       KT-206", "BIOS Version:                1.21", "Total Video Memory:          1024K",
      "Monitor Type Set:            0", EEPROM_OK, RAS_6, "Default MCLK Select:         50.11363 MHz",
      "System Bus Select:           386SX"}},
    {"family 7 at power-on: ISA", "KT-207", {"SR0F=01"},
     {"Video Controller Type:       KT-207", "BIOS Version:                1.22", "Total Video Memory:          2048K",
      "Monitor Type Set:            0", EEPROM_OK, RAS_8, "Default MCLK Select:         44.74431 MHz",
      "System Bus Select:           ISA"}},
    {"KT-60X: code 4 is reserved below family 10", "KT-60X", {"SR17=20"},
     {"Video Controller Type:       KT-60X", "BIOS Version:                3.00", "Total Video Memory:          2048K",
      "Monitor Type Set:            0", EEPROM_OK, RAS_6, "Default MCLK Select:         50.11363 MHz",
      "System Bus Select:           Reserved"}},
    {"family 10: only MCLK bit 1 counts, code 2 reserved", "KT-302", {"SR0F=03", "SR17=10"},
     {"Video Controller Type:       KT-302", "BIOS Version:                2.01", "Total Video Memory:          2048K",
      "Monitor Type Set:            0", EEPROM_OK, RAS_8, "Default MCLK Select:         41.16477 MHz",
      "System Bus Select:           Reserved"}},
    {"family 10: MCLK bit 0 alone is ignored, code 4 is PCI", "KT-302", {"SR0F=01", "SR17=20"},
     {"Video Controller Type:       KT-302", "BIOS Version:                2.01", "Total Video Memory:          2048K",
      "Monitor Type Set:            0", EEPROM_OK, RAS_8, "Default MCLK Select:         50.11363 MHz",
      "System Bus Select:           Intel PCI"}},
    {"a chip without extended registers has no EEPROM", "KT-101", {},
     {"Video Controller Type:       KT-102", "BIOS Version:                1.00", "Total Video Memory:          256K",
      "Monitor Type Set:            0", "EEPROM:                      Not Present", RAS_8,
      "Default MCLK Select:         50.11363 MHz"}},
};

// Makes each table row a test of its own, so a new chip or strap setting only needs another row in
// STATUS_CASES.
INSTANTIATE_TEST_SUITE_P(Families, StatusLines, ::testing::ValuesIn(STATUS_CASES));

// The high byte 02h gives the major number and the low byte 1Ah is written as hex digits; in
// decimal the minor would read 26.
TEST(StatusScreen, VersionTextTakesTheMinorInHex) {
    Board b({.bios_version = 0x021A, .keys = "Esc"});
    bios_version_string();
    EXPECT_STREQ(session.bios_version_text, "2.1A");
}

// The box ends on the row below its last fact, inside the area it saves:
// the row under it keeps the menu, and the secondary adapter, for which
// the box has no row, is not shown (not even with one in the PC).
TEST(StatusScreen, BoxEndsBelowItsLastFact) {
    // The frame row is 11 plus the number of lines the same model has in STATUS_CASES: 11 + 7 = 18
    // for the KT-205, 11 + 8 = 19 for the KT-206, which adds the bus line.
    const struct {
        const char* model;
        int bottom;  // 1-based row of the lower frame
    } cases[] = {{"KT-205", 18}, {"KT-206", 19}, {"KT-302", 19}, {"KT-101", 18}};
    for (const auto& c : cases) {
        Board b({.model = c.model, .mono_adapter = true, .keys = "Esc"});
        for (int r = 0; r < 50; ++r)
            for (int col = 0; col < 80; ++col) poke_word(0xB800, static_cast<uint16_t>((r * 80 + col) * 2), 0x1741);
        std::string frame, below;
        // The probe below the box is two columns wider on either side than the frame probe (14-65
        // against 16-63), so that a spill past the frame's ends is seen as well.
        b.pc.platform().set_wait_hook([&](const char*, const ScreenLabel&) {
            frame = screen_text(c.bottom - 1, 16, 48);
            below = screen_text(c.bottom, 14, 52);
        });
        show_video_status();
        EXPECT_EQ(frame, std::string(48, '\xC4')) << c.model;
        EXPECT_EQ(below, std::string(52, 'A')) << c.model << ": the row under the box is the menu's";
        EXPECT_EQ(b.pc.console().find("Secondary Video Adapter"), std::string::npos) << c.model;
    }
}

// The key is x rather than Esc, so this test also relies on an ordinary key closing the box.
TEST(StatusScreen, BoxWritesTheSignatureAndPutsTheMenuBack) {
    Board b({.model = "KT-50X", .keys = "x"});
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c) poke_word(0xB800, static_cast<uint16_t>((r * 80 + c) * 2), 0x1741);
    show_video_status();
    // Looks at word 0 of the simulated EEPROM itself, so the write is proved apart from the
    // "Present" line on the screen.
    EXPECT_EQ(b.pc.machine().eeprom().peek_word(0), EEPROM_SIGNATURE);
    // Compares character and attribute of all 4000 cells; the ASSERT stops at the first difference
    // instead of reporting every one.
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(screen_cell(r, c), 0x1741) << r << "," << c;
    EXPECT_NE(b.pc.console().find("EEPROM:                      Present"), std::string::npos)
        << "the lines go through the console";
}

// The box as the host's copy of the console shows it: each of its
// positioned lines on a line of its own.
TEST(StatusScreenCopy, EachLineOfTheBoxStandsOnItsOwnLine) {
    Board b({.model = "KT-205", .keys = "Esc"});
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ConsoleCopy copy(file);
    // The sink is attached after Board has finished its set-up, so the copy receives what the box
    // prints and not the output of the mode changes.
    b.pc.platform().set_console_sink(copy.sink());
    show_video_status();

    const std::string text = file_contents(file);
    // The search string spans the line break, so two lines run together in the copy fail the test
    // even though each text is there.
    EXPECT_NE(text.find("Video Controller Type:       KT-205\nBIOS Version:                1.20\n"), std::string::npos)
        << text;
}

}  // namespace
