#include "driver/registry/script_runner.h"

#include "diag/bitblt/blt_driver.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/test_names.h"
#include "output/mouse.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

bool read_script_line(std::FILE* stream, char* line, bool& usable) {
    size_t length = 0;
    usable = true;
    int c = std::fgetc(stream);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        if (length < SCRIPT_LINE_MAX) {
            line[length++] = static_cast<char>(c);
        } else {
            usable = false;  // overlong: the rest of it is skipped, not read as a line
        }
        if (c == '\0') usable = false;
        c = std::fgetc(stream);
    }
    // A script written on DOS ends its lines with CR LF; the text-mode
    // reading it was made for never shows the CR.
    if (length > 0 && line[length - 1] == '\r') --length;
    line[length] = '\0';
    return true;
}

void run_script() {
    mouse_reset();
    blt_sample_state();

    char line[SCRIPT_LINE_MAX + 1];
    bool usable = true;
    while (read_script_line(session.script_stream, line, usable)) {
        if (!usable) continue;
        for (uint16_t index = 0; index < test_name_count; ++index) {
            if (line_names_test(line, TEST_NAMES[index])) run_test(index);
        }
    }
    set_bios_mode(3);
}
