// How DOS puts console output on the screen through the BIOS teletype: a
// newline as CR LF, a tab as blanks up to the next multiple of 8 columns;
// every other byte (bell, backspace and carriage return included) goes to
// the teletype as it is, for the BIOS to act on.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int DOS_TAB_WIDTH = 8;

// `teletype(byte)` is int 10h function 0Eh; `cursor_column()` the column
// the BIOS data area holds for the active page.
template <typename Teletype, typename CursorColumn>
void dos_console_output(const char* bytes, size_t count, Teletype&& teletype, CursorColumn&& cursor_column) {
    for (size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<uint8_t>(bytes[i]);
        if (byte == '\n') {
            teletype(static_cast<uint8_t>('\r'));
            teletype(static_cast<uint8_t>('\n'));
        } else if (byte == '\t') {
            for (int n = DOS_TAB_WIDTH - cursor_column() % DOS_TAB_WIDTH; n > 0; --n) teletype(static_cast<uint8_t>(' '));
        } else {
            teletype(byte);
        }
    }
}
