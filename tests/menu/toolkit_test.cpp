// The text-screen toolkit on the simulated PC: cells, saved regions with
// their shadow, boxes, pick lists, the entry field, the error box and the
// hexadecimal entry dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "common/simulated_pc.h"
#include "output/mouse.h"
#include "output/program_end.h"
#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/error_box.h"
#include "output/toolkit/hex_dialog.h"
#include "output/toolkit/input_field.h"
#include "output/toolkit/pick_list.h"
#include "output/toolkit/screen_regions.h"
#include "output/toolkit/text_cells.h"
#include "session/session.h"
#include "text_screen.h"
#include "video/bios_modes.h"

namespace {

// An 80 x 50 colour text screen as the menus have it, every cell of the
// top rows distinct so that a misplaced copy shows.
class Toolkit {
public:
    // With the default empty string no key is queued, which suits tests that only draw and those
    // that run on timed waits.
    explicit Toolkit(const std::string& keys = "") : pc_({.keys = keys}) {
        // Clears the global session left by the previous test, including script_delay, which would
        // otherwise turn key waits into timed ones.
        session = TestSession{};
        reset_session();
        set_bios_mode(3);
        scr_set_video_mode(3);
        scr_set_text_rows(50);
        mouse_reset();
    }
    SimulatedPc& pc() { return pc_; }

    // Letters advance by 1 per column and by 7 per row, modulo 26, so a copy that is off by one
    // cell in either direction no longer matches. Cell (1, 9) gets 'A' + 16 = 'Q'. The sequence
    // repeats every 26 columns.
    void fill_pattern(int rows) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 80; ++c) put_cell(static_cast<uint8_t>('A' + (r * 7 + c) % 26), r, c, 0x1E);
    }
    // The cell value fill_pattern leaves at (r, c), attribute 1Eh in the high byte. Both formulas
    // must change together, since the tests compare untouched and restored cells with this one.
    static uint16_t pattern(int r, int c) { return static_cast<uint16_t>(0x1E00 | ('A' + (r * 7 + c) % 26)); }

private:
    SimulatedPc pc_;
};

// Width 5 at column 10 covers the six columns 10-15: a blank, "Hi", then three blanks. The cells
// at 9 and 16 must keep the pattern.
TEST(TextCells, PaddedTextStartsOneColumnInAndBlanksWidthPlusOne) {
    Toolkit t;
    t.fill_pattern(3);
    put_text_padded("Hi", 1, 10, 0x4F, 5);
    EXPECT_EQ(screen_cell(1, 9), Toolkit::pattern(1, 9));
    EXPECT_EQ(screen_text(1, 10, 6), " Hi   ");
    for (int c = 10; c <= 15; ++c) EXPECT_EQ(screen_attr(1, c), 0x4F) << c;
    EXPECT_EQ(screen_cell(1, 16), Toolkit::pattern(1, 16));
}

// From column 77 only three characters fit. Cell (2, 0) follows (1, 79) in video memory, so it is
// where the 'D' would land if the text were not cut.
TEST(TextCells, TextStopsAtTheRightEdge) {
    Toolkit t;
    t.fill_pattern(3);
    put_text("ABCDEF", 1, 77, 0x70);
    EXPECT_EQ(screen_text(1, 77, 3), "ABC");
    EXPECT_EQ(screen_cell(2, 0), Toolkit::pattern(2, 0));
}

// A text-mode pointer keeps a copy of the cell beneath it and puts it back when it moves. A write
// that ignored the shown pointer would therefore be overwritten by the old cell at the next move.
TEST(TextCells, WritesUnderAShownPointerSurviveItsMove) {
    Toolkit t;
    t.fill_pattern(6);
    REGS r;
    // Mouse function 4 sets the pointer position in pixels, with 8 pixels to a cell in each
    // direction here.
    r.ax = 4, r.cx = 3 * 8, r.dx = 3 * 8;  // pointer on cell (3, 3)
    mouse_call(r);
    mouse_cursor(MOUSE_SHOW);
    put_text("Hi", 3, 3, 0x4F);
    // Moves the pointer off the text to cell (0, 0), which is what brings back the cell it
    // covered; the checks below would prove little without this step.
    r = REGS{};
    r.ax = 4, r.cx = 0, r.dx = 0;
    mouse_call(r);
    EXPECT_EQ(screen_cell(3, 3), 0x4F48);
    EXPECT_EQ(screen_cell(3, 4), 0x4F69);
}

// The area saved at 1-based (3, 5)-(6, 10), drawn over 1-based rows 2..7 and
// columns 4..12: '.' untouched, ' ' blanked (attribute kept), '#' shadow
// (character kept, attribute 08h).
const char* const SAVED_PICTURE[] = {
    ".........",
    ".     ...",
    ".     ##.",
    ".     ##.",
    "..######.",
    ".........",
};

// The bottom and right arguments reach into the shadow: for (3, 5)-(6, 10) only rows 3-5 and
// columns 5-9 are blanked. The shadow takes row 6 and columns 10-11, starting one row down and one
// column in.
TEST(ScreenRegions, SaveBlanksTheAreaAndShadesOneRowAndTwoColumns) {
    Toolkit t;
    t.fill_pattern(10);
    // The buffer shares the screen's segment. An 80 x 50 screen takes 8000 bytes (1F40h), so
    // offset 5000h lies clear of the visible cells.
    const SaveBuffer buffer{0xB800, 0x5000};
    save_region(3, 5, 6, 10, buffer);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 9; ++j) {
            const int r = i + 1, c = j + 3;  // 0-based cell of 1-based (i + 2, j + 4)
            const uint16_t before = Toolkit::pattern(r, c);
            uint16_t expected = before;
            // Blanking turns 1E41h into 1E20h, and the shadow turns it into 0841h.
            if (SAVED_PICTURE[i][j] == ' ') expected = static_cast<uint16_t>((before & 0xFF00) | ' ');
            if (SAVED_PICTURE[i][j] == '#') expected = static_cast<uint16_t>((before & 0x00FF) | 0x0800);
            EXPECT_EQ(screen_cell(r, c), expected) << "row " << i + 2 << " column " << j + 4;
        }
    }
    // The buffer holds each saved cell at its screen offset.
    for (int r = 2; r <= 5; ++r)
        for (int c = 4; c <= 10; ++c)
            EXPECT_EQ(peek_word(0xB800, static_cast<uint16_t>(0x5000 + (r * 80 + c) * 2)), Toolkit::pattern(r, c));
}

// The buffer offset differs from the test above, so the region code has to honour the SaveBuffer
// it is given.
TEST(ScreenRegions, RestorePutsEveryCellBackAndBlanksTheBuffer) {
    Toolkit t;
    t.fill_pattern(10);
    const SaveBuffer buffer{0xB800, 0x3000};
    save_region(3, 5, 6, 10, buffer);
    put_text("dialog", 3, 5, 0x47);
    restore_region(3, 5, 6, 10, buffer);
    // Covers whole rows, so the shadow and the cells around the area are checked along with the
    // area itself.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(screen_cell(r, c), Toolkit::pattern(r, c)) << r << "," << c;
    // Column index 10 is included because the second shadow column, one past the right argument,
    // is saved too. Just the character byte is compared here.
    for (int r = 2; r <= 5; ++r)
        for (int c = 4; c <= 10; ++c)
            EXPECT_EQ(peek_byte(0xB800, static_cast<uint16_t>(0x3000 + (r * 80 + c) * 2)), ' ');
}

// draw_box takes top, left, bottom, right counted from 1. The frame is black on grey (70h), while
// the inside keeps 77h from the clearing done before that colour is set.
TEST(Boxes, DrawBoxFramesTheRectangleInBlackOnGrey) {
    Toolkit t;
    scr_set_text_color(7);
    draw_box(10, 16, 14, 30);
    const int top = 9, left = 15, bottom = 13, right = 29;  // 0-based
    EXPECT_EQ(screen_char(top, left), 0xDA);
    EXPECT_EQ(screen_char(top, right), 0xBF);
    EXPECT_EQ(screen_char(bottom, left), 0xC0);
    EXPECT_EQ(screen_char(bottom, right), 0xD9);
    for (int c = left + 1; c < right; ++c) {
        EXPECT_EQ(screen_char(top, c), 0xC4) << c;
        EXPECT_EQ(screen_char(bottom, c), 0xC4) << c;
    }
    for (int r = top + 1; r < bottom; ++r) {
        EXPECT_EQ(screen_char(r, left), 0xB3) << r;
        EXPECT_EQ(screen_char(r, right), 0xB3) << r;
        for (int c = left + 1; c < right; ++c) {
            EXPECT_EQ(screen_char(r, c), ' ');
            // Cleared before the frame colour is set: the caller fills it.
            EXPECT_EQ(screen_attr(r, c), 0x77) << r << "," << c;
        }
    }
    for (int c = left; c <= right; ++c) {
        EXPECT_EQ(screen_attr(top, c), 0x70) << c;
        EXPECT_EQ(screen_attr(bottom, c), 0x70) << c;
    }
    for (int r = top; r <= bottom; ++r) {
        EXPECT_EQ(screen_attr(r, left), 0x70) << r;
        EXPECT_EQ(screen_attr(r, right), 0x70) << r;
    }
    EXPECT_EQ(screen_attr(top, right + 1), 0x07) << "nothing beyond the frame";
}

// The last two arguments are background, then foreground: 4 and 7 give attribute 47h. Unlike
// draw_box, the inside carries the same attribute as the frame.
TEST(Boxes, PopupBoxTakesItsColours) {
    Toolkit t;
    popup_box(16, 5, 20, 76, 4, 7);
    EXPECT_EQ(screen_cell(15, 4), 0x47DA);
    EXPECT_EQ(screen_cell(17, 40), 0x4720);
}

struct PickCase {
    const char* title;
    const char* keys;
    int selection;  // expected selection_index (it starts at 7)
    int key;        // expected last_menu_key
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.title; }

class PickList : public ::testing::TestWithParam<PickCase> {};

// Three items from 1-based (5, 10): screen rows 5-7; clickable rectangle
// down to row 8, across to column 40.
TEST_P(PickList, EndsOnTheItemAndKey) {
    const PickCase& c = GetParam();
    Toolkit t(c.keys);
    // 7 is no valid index for three items, so a case that expects 7 shows that the list left the
    // value alone. Those cases end with 1Bh, which keeps items[c.selection] below from being
    // evaluated out of range.
    session.selection_index = 7;
    set_current_test_name("Before");
    const char* const items[] = {"One", "Two", "Three"};
    // Three items with index 1 highlighted at first, starting at column 10 and row 5, bounded by
    // row 8 and column 40.
    menu_select(3, 1, 10, 5, 8, 40, items, 12);
    EXPECT_EQ(session.selection_index, c.selection);
    EXPECT_EQ(session.last_menu_key, c.key);
    // The chosen item names what runs next; leaving names nothing.
    EXPECT_STREQ(session.current_test_name, c.key == 0x0D ? items[c.selection] : "Before");
    if (c.key == 0x0D && std::strstr(c.keys, "Click") == nullptr) {  // a click leaves the highlight as it was
        for (int i = 0; i < 3; ++i) EXPECT_EQ(screen_attr(4 + i, 9), i == c.selection ? 0x4F : 0x70) << "item " << i;
    }
    EXPECT_EQ(screen_text(5, 9, 5), " Two ");
}

// Traces start at index 1: Down Down goes 2, then wraps to 0; Up Up goes 0, then wraps to 2. P and
// H are the letters whose codes (50h, 48h) equal the scan codes of Down and Up. A click at row 7
// picks 7 - 5 = 2. With bottom 8 the last accepted row is 6 counted from 0, so a click at row 8
// already falls outside.
const PickCase PICK_CASES[] = {
    {"Enter keeps the selected item", "Enter", 1, 0x0D},
    {"Down then Enter", "Down Enter", 2, 0x0D},
    {"Down on the last wraps to the first", "Down Down Enter", 0, 0x0D},
    {"Up on the first wraps to the last", "Up Up Enter", 2, 0x0D},
    {"P and H are Down and Up", "P H H Enter", 0, 0x0D},
    {"other keys do nothing", "x Right Enter", 1, 0x0D},
    {"Esc leaves with the highlighted item", "Down Esc", 2, 0x1B},
    {"a click on an item chooses it", "LeftClick@7,12", 2, 0x0D},
    {"a click outside leaves as Esc, selection unchanged", "LeftClick@20,12", 7, 0x1B},
    {"the rectangle ends at bottom - 2", "LeftClick@8,12", 7, 0x1B},
};

INSTANTIATE_TEST_SUITE_P(Keys, PickList, ::testing::ValuesIn(PICK_CASES));

// Bottom 12 makes row 10 part of the rectangle although the items end at row 7. The click is
// swallowed, the list stays open, and the following Enter returns the initial index 1.
TEST(PickList, ClickInsideTheRectangleButPastTheItemsPicksNothing) {
    Toolkit t("LeftClick@10,12 Enter");
    const char* const items[] = {"One", "Two", "Three"};
    menu_select(3, 1, 10, 5, 12, 40, items, 12);
    EXPECT_EQ(session.selection_index, 1);
    EXPECT_EQ(session.last_menu_key, 0x0D);
}

TEST(PickList, ClickAtTheCornerEndsTheProgram) {
    Toolkit t("LeftClick@1,1");
    const char* const items[] = {"One"};
    // The end of the program reaches the test as a ProgramExit exception, so returning from
    // menu_select normally is the failure.
    try {
        menu_select(1, 0, 10, 5, 8, 40, items, 12);
        FAIL() << "the pick list returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 0);
    }
}

TEST(PickList, IndexedItemsComeFromTheNameTable) {
    Toolkit t("Down Enter");
    const char* const names[] = {"zero", "one", "two", "three"};
    // Entries are indexes into names, in display order: the first row shows names[3], and Down
    // moves to the second, which shows names[1].
    const uint16_t list[] = {3, 1};
    menu_select_indexed(2, 0, 2, 3, 5, 30, list, names, 10);
    EXPECT_EQ(screen_text(2, 2, 5), "three");
    EXPECT_EQ(screen_text(3, 2, 3), "one");
    EXPECT_EQ(session.selection_index, 1);
    EXPECT_STREQ(session.current_test_name, "one");
}

struct FieldCase {
    const char* title;
    const char* keys;
    // Zero for a cancelled entry, else 68 plus the number of characters. The text starts at
    // 1-based column 68, so this is the column just after it: 69 for one character, 70 for two.
    int result;
    const char* text;  // buffer when result is not 0
    int beeps;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.title; }

class EntryField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EntryField, ReadsAtMostWidthMinusOneCharacters) {
    const FieldCase& c = GetParam();
    Toolkit t(c.keys);
    // Filled with '?' so that the string comparison succeeds only if the field writes its own
    // terminator.
    char buffer[3] = {'?', '?', '?'};
    EXPECT_EQ(input_field(buffer, 18, 67, 3, 0, 1), c.result);
    if (c.result != 0) {
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(screen_text(17, 67, 2), std::string(c.text) + std::string(2 - std::strlen(c.text), ' '));
    }
    EXPECT_EQ(t.pc().tones().size(), static_cast<size_t>(2 * c.beeps)) << "a beep is two tones";
}

// The third-character case beeps because the field is full, not because G is no hex digit; the
// field takes any character, and the hex dialog judges the text later.
const FieldCase FIELD_CASES[] = {
    {"two characters", "1 F Enter", 70, "1F", 0},
    {"a third character beeps", "1 F G Enter", 70, "1F", 1},
    {"one character", "a Enter", 69, "a", 0},
    {"backspace on an empty field beeps", "Backspace 7 Enter", 69, "7", 1},
    {"backspace takes the last character back", "1 2 Backspace 3 Enter", 70, "13", 0},
    {"Enter on an empty field cancels", "Enter", 0, "", 0},
    {"everything taken back cancels", "1 Backspace Enter", 0, "", 0},
    {"Esc cancels", "1 Esc", 0, "", 0},
    {"extended keys are not text", "Left 5 Enter", 69, "5", 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, EntryField, ::testing::ValuesIn(FIELD_CASES));

// With 0 as the last argument the passed 'C' counts as the first key typed, and only Enter is
// still read from the keyboard. The other field tests pass 1 and read every key.
TEST(EntryField, FirstKeyIsTakenWhenNotAlreadyRead) {
    Toolkit t("Enter");
    char buffer[3] = {};
    EXPECT_EQ(input_field(buffer, 18, 67, 3, 'C', 0), 69);
    EXPECT_STREQ(buffer, "C");
}

TEST(ErrorBox, StaysUntilEscAndPutsTheScreenBack) {
    Toolkit t("x Enter Esc");
    t.fill_pattern(50);
    error_box("Illegal HEX Value...", 31);
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(screen_cell(r, c), Toolkit::pattern(r, c)) << r << "," << c;
    EXPECT_EQ(t.pc().tones().size(), 2u);
    int box_waits = 0;
    // rfind with position 0 matches only at the start of the string, so this counts the waits
    // whose name begins with that text.
    for (const std::string& w : t.pc().waits()) box_waits += w.rfind("wait_key_or_click", 0) == 0;
    EXPECT_EQ(box_waits, 3) << "x and Enter do not close it";
}

// With no key queued, only the time-out set in motion by script_delay can end the box; it must
// still stay up for at least three seconds.
TEST(ErrorBox, EndsByItselfUnderTheTimedWaits) {
    Toolkit t;  // no keys at all
    session.script_delay = 1;
    const uint32_t start = time_seconds();
    error_box("Invalid VGA Mode...", 32);
    EXPECT_GE(time_seconds() - start, 3u);
}

// "1G" fails as a number and Esc closes its error box; "2" parses, is refused by the check and
// gets a second box; "13" is accepted.
TEST(HexDialog, RefusedTextsShowTheirErrorAndAskAgain) {
    Toolkit t("1 G Enter Esc 2 Enter Esc 1 3 Enter");
    t.fill_pattern(50);
    std::vector<uint16_t> asked;
    // The last member is the mode check: it is called with the parsed value, and returning false
    // refuses it.
    HexDialog dialog{"Enter a mode:", 12, 67, [&](uint16_t mode) {
                         asked.push_back(mode);
                         return mode == 0x13;
                     }};
    uint16_t value = 0;
    ASSERT_TRUE(hex_entry_dialog(dialog, value));
    EXPECT_EQ(value, 0x13);
    EXPECT_EQ(asked, (std::vector<uint16_t>{0x02, 0x13})) << "1G never reaches the mode check";
    // Each error box sounds one beep of two tones, hence 2 x 2.
    EXPECT_EQ(t.pc().tones().size(), 4u) << "two error boxes";
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 80; ++c) ASSERT_EQ(screen_cell(r, c), Toolkit::pattern(r, c)) << r << "," << c;
}

TEST(HexDialog, EscOrAnEmptyFieldGivesNoValue) {
    for (const char* keys : {"Esc", "Enter"}) {
        Toolkit t(keys);
        // The starting value 55h shows that a cancelled dialog leaves the caller's variable
        // untouched.
        uint16_t value = 0x55;
        EXPECT_FALSE(hex_entry_dialog(HexDialog{"Mode:"}, value)) << keys;
        EXPECT_EQ(value, 0x55);
    }
}

// No key is queued, so the field's wait ends by time-out, and the dialog has to treat that as a
// cancel rather than as a typed character.
TEST(HexDialog, TimedWaitsCancelInsteadOfTypingTheTimeOut) {
    Toolkit t;
    session.script_delay = 1;
    uint16_t value = 0;
    EXPECT_FALSE(hex_entry_dialog(HexDialog{"Mode:"}, value));
}

}  // namespace
