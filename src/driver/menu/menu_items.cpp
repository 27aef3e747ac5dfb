/*
 * Fills the session's slots with the menu texts, then blanks the rows a chip family does not offer
 * and pulls in the clickable limits to match. Lookups go through the same slots, with the screen
 * row minus 2 as index. The slots must be filled before the menu is drawn or clicked. Items run by
 * row number, so a text moved within its table would no longer match its action.
 */
#include "driver/menu/menu_items.h"

#include <cstring>

#include "driver/run_modes.h"
#include "session/session.h"

namespace {

const char* const LEFT_TEXTS[MENU_ROWS] = {
    "Write Mode 2, Read Mode 1 Test",
    "Memory Test",
    "Input Status Reg 1 (sync bits)",
    "Sequencer Reg Test",
    "CRTC Reg Test",
    "Graphics Controller Reg Test",
    "Attribute Controller Reg Test",
    "Misc. Output Reg Test",
    "Feature Control Reg Test",
    "DAC State Reg Test",
    "PEL Mask Reg Test",
    "DAC Palette Reg Test",
    "Extended Reg Test",
    "DAC Comprehensive Reg Test",
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",  // rows 16-23
    "", "",                                          // rows 24-25
};

const char* const RIGHT_TEXTS[MENU_ROWS] = {
    "80 column text mode 3 (color)",
    "80 column text mode 3 (color), 8 pages",
    "80 column text mode 7 (mono)",
    "40 column text mode 1 (color)",
    "320x200 graphics mode 4 (4 color CGA)",
    "640x200 graphics mode 6 (2 color)",
    "640x350 graphics mode 10H (16 color EGA)",
    "640x480 graphics mode 12H (16 color VGA)",
    "640x480 graphics mode 11H (2 color VGA)",
    "320x200 graphics mode 13H (256 color VGA)",
    "VGA graphics standard 256 color palette",
    "Extended Mode Patterns 1 (for all chips)",
    "Extended Mode Patterns 2 (only KT-303/305)",
    "Rotate DAC Test Pattern (mode 13H)",
    "Miscellaneous Graphics Tests",
    "Hardware Graphics Cursor Tests",
    "Write Modes, Latches, x8, x16 Tests",
    "Signature Generator Tests",
    "Signature Generator Output",
    "Capture New Reference Signature",
    "Bitblt Tests",
    "Variable VCLK Test @ 65 MHz thru 95 MHz",
    "Variable MCLK Test @ 37 MHz thru 80 MHz",
    "Memory Mapped I/O Bitblt Tests",
};

// Per family: the rows removed from each column and how far each column's
// clickable area shrinks (pixels).
struct Removal {
    int left_first, left_last;    // 0: none
    int right_first, right_last;  // 0: none
    int left_shrink, right_shrink;
};

// Each removed row takes 8 pixels off its column's limit. Family 1 loses ten right rows, 80
// pixels, so the limit falls from 200 to 120, and (120 - 16) / 8 = 13 is row 15, the last one
// kept. Families not listed lose nothing.
Removal removal_for(uint16_t family_code) {
    switch (family_code) {
    case 1: return {14, 15, 16, 25, 16, 80};
    case 2: return {0, 0, 18, 25, 0, 64};
    case 3:
    case 4: return {0, 0, 21, 25, 0, 40};
    case 5:
    case 7: return {0, 0, 24, 25, 0, 16};
    default: return {0, 0, 0, 0, 0, 0};
    }
}

char* slot(uint16_t column, int row) {
    const int i = row - MENU_FIRST_ROW;
    return column == LEFT_COLUMN ? session.menu_left_items[i] : session.menu_right_items[i];
}

// Two blanks and a terminator over as many bytes as the text has.
void remove_item(uint16_t column, int row) {
    char* text = slot(column, row);
    // strncpy pads with zeros up to the old length and the old terminator stays in place; an empty
    // slot is left unchanged.
    std::strncpy(text, "  ", std::strlen(text));
}

void remove_rows(uint16_t column, int first, int last) {
    if (first == 0) return;
    for (int row = first; row <= last; ++row) remove_item(column, row);
}

}  // namespace

void prepare_menu_items(uint16_t family_code) {
    for (int i = 0; i < MENU_ROWS; ++i) {
        // The last byte of a slot is not written here, so a text that fills all the others needs
        // that byte to be zero already.
        std::strncpy(session.menu_left_items[i], LEFT_TEXTS[i], MENU_LEFT_SLOT - 1);
        std::strncpy(session.menu_right_items[i], RIGHT_TEXTS[i], MENU_RIGHT_SLOT - 1);
    }
    // Removal follows the copy because it measures the text in each slot to know how many bytes to
    // overwrite.
    const Removal r = removal_for(family_code);
    remove_rows(LEFT_COLUMN, r.left_first, r.left_last);
    remove_rows(RIGHT_COLUMN, r.right_first, r.right_last);
    session.left_limit_y = static_cast<uint16_t>(120 - r.left_shrink);
    session.right_limit_y = static_cast<uint16_t>(200 - r.right_shrink);
}

const char* menu_item_text(uint16_t column, int row) {
    if (row < MENU_FIRST_ROW || row > MENU_LAST_ROW) return "";
    return slot(column, row);
}

bool menu_item_blank(uint16_t column, int row) {
    const char* text = menu_item_text(column, row);
    // Removed rows are known by their second character, so a real item text must not have a blank
    // there.
    return text[0] == 0 || text[1] == ' ';
}
