#include "driver/registry/script_runner.h"

#include "diag/bitblt/blt_driver.h"
#include "driver/registry/dispatcher.h"
#include "driver/registry/test_names.h"
#include "driver/registry/test_table.h"
#include "output/mouse.h"
#include "output/run_journal.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {
// A DOS editor ends a text file with Ctrl-Z (1Ah); the text-mode reading
// scripts were made for takes it as the end of the file, so a last name
// written right before it still names its test.
constexpr int DOS_END_OF_FILE = 0x1A;

// A script saved by an editor that writes a UTF-8 byte-order mark: the
// mark is not part of the first line's name (the names are plain ASCII).
void skip_byte_order_mark(std::FILE* stream) {
    static constexpr int MARK[] = {0xEF, 0xBB, 0xBF};
    for (const int byte : MARK) {
        if (std::fgetc(stream) != byte) {
            std::fseek(stream, 0, SEEK_SET);
            return;
        }
    }
}

int next_byte(std::FILE* stream) {
    const int c = std::fgetc(stream);
    if (c != DOS_END_OF_FILE) return c;
    std::fseek(stream, 0, SEEK_END);  // the rest is not read (a later pass rewinds)
    return EOF;
}
}  // namespace

bool read_script_line(std::FILE* stream, char* line, bool& usable) {
    size_t length = 0;
    usable = true;
    if (std::ftell(stream) == 0) skip_byte_order_mark(stream);
    int c = next_byte(stream);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        if (length < SCRIPT_LINE_MAX) {
            line[length++] = static_cast<char>(c);
        } else {
            usable = false;  // overlong: the rest of it is skipped, not read as a line
        }
        if (c == '\0') usable = false;
        c = next_byte(stream);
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
    uint32_t line_number = 0;
    while (read_script_line(session.script_stream, line, usable)) {
        ++line_number;
        bool named_a_test = false;
        for (uint16_t index = 0; usable && index < TEST_COUNT; ++index) {
            if (line_names_test(line, test_name(index))) {
                named_a_test = true;
                run_test(index);
            }
        }
        // A blank line is layout, not a test that went missing.
        if (!named_a_test && (!usable || line[0] != '\0')) journal_script_line_skipped(line_number, usable ? line : "");
    }
    set_bios_mode(3);
}
