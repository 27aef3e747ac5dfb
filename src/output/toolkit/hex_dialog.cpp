/*
 * Asks for a hexadecimal value in a pop-up, looping until an entry is valid or the operator
 * cancels. Each round redraws the prompt with an empty field, reads the text, checks it and shows
 * error_box on a refusal. The screen under the dialog is saved first and restored on both ways
 * out.
 */
#include "output/toolkit/hex_dialog.h"

#include "output/screen_lib.h"
#include "output/toolkit/boxes.h"
#include "output/toolkit/error_box.h"
#include "output/toolkit/hex_text.h"
#include "output/toolkit/input_field.h"
#include "output/toolkit/pointer_hidden.h"
#include "output/toolkit/screen_regions.h"
#include "output/toolkit/text_cells.h"
#include "session/session.h"
#include "video/bios_calls.h"

namespace {
constexpr int DIALOG_ROW = 18;

void draw_prompt(const HexDialog& dialog) {
    const PointerHidden hidden;
    scr_set_background(4);
    // Set again on each round because error_box leaves the text colour at 0.
    scr_set_text_color(7);
    scr_set_text_position(DIALOG_ROW, dialog.prompt_column);
    scr_out_text(dialog.prompt);
    const char field[] = "[  ]";
    for (int i = 0; i < 4; ++i) {
        set_bios_cursor(DIALOG_ROW, dialog.field_column + i);
        bios_put_char(static_cast<uint8_t>(field[i]), ATTR_FIELD_BRACKET);
    }
}
}  // namespace

bool hex_entry_dialog(const HexDialog& dialog, uint16_t& value) {
    save_region(15, 4, 20, 76, ENTRY_DIALOG_SAVE_BUFFER);
    popup_box(16, 5, 20, 76, 4, 7);
    const ScreenStepScope named("dialog");
    bool have_value = false;
    for (;;) {
        draw_prompt(dialog);
        char text[3] = {};
        // Width 3 means two characters and the closing NUL, which fills `text` exactly. A result
        // of 0 is a cancel and leaves `value` untouched.
        if (input_field(text, DIALOG_ROW, dialog.field_column, 3, 0, 1) == 0) break;
        if (!is_hex_text(text)) {
            error_box("Illegal HEX Value...", 31);
            continue;
        }
        const uint16_t entered = parse_hex(text);
        if (dialog.accept && !dialog.accept(entered)) {
            error_box(dialog.refusal, 32);
            continue;
        }
        value = entered;
        have_value = true;
        break;
    }
    restore_region(15, 4, 20, 76, ENTRY_DIALOG_SAVE_BUFFER);
    return have_value;
}
