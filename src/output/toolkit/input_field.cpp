#include "output/toolkit/input_field.h"

#include "output/screen_lib.h"
#include "output/toolkit/pointer_hidden.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/alerts.h"

namespace {
constexpr int KEY_BACKSPACE = 0x08;

void echo(int row, int column, char c) {
    const PointerHidden hidden;
    const char text[2] = {c, 0};
    scr_set_text_position(row, column);
    scr_out_text(text);
}
}  // namespace

int input_field(char* buffer, int row, int column, int width, int first_key, int have_key) {
    const int capacity = width - 1;
    int length = 0;
    bool use_first = have_key == 0;
    scr_set_text_position(row, column + 1);
    for (;;) {
        int key = use_first ? first_key : wait_step_key();
        use_first = false;
        if (key == 0) {
            // An extended key: its scan code is not text. Drop it.
            read_key();
            continue;
        }
        // Under /t the step wait times out by itself; typing that code into
        // the field would leave the dialog waiting for ever, so it cancels.
        if (key == KEY_ESC || (key == STEP_TIMED_OUT && session.script_delay)) return 0;
        if (key == KEY_BACKSPACE) {
            if (length == 0) {
                beep_error();
                continue;
            }
            --length;
            echo(row, column + 1 + length, ' ');
            scr_set_text_position(row, column + 1 + length);
            continue;
        }
        if (key == KEY_ENTER) {
            buffer[length] = 0;
            return length == 0 ? 0 : column + 1 + length;
        }
        if (length >= capacity) {
            beep_error();
            continue;
        }
        buffer[length] = static_cast<char>(key);
        echo(row, column + 1 + length, static_cast<char>(key));
        ++length;
    }
}
