// The dialog that asks for a hexadecimal value (a video mode, a raster
// operation): a red box over rows 16-20 with the prompt at row 18 and a
// two-character field in brackets.
#pragma once

#include <cstdint>
#include <functional>

struct HexDialog {
    const char* prompt;
    int prompt_column = 12;  // the raster-operation dialog uses 22
    int field_column = 67;   // ... and 57
    // Accepts a value or refuses it with `refusal`; empty: any value.
    std::function<bool(uint16_t)> accept;
    const char* refusal = "Invalid VGA Mode...";
};

// True with the value entered; false when the operator cancelled (Esc, or
// Enter on an empty field).
bool hex_entry_dialog(const HexDialog& dialog, uint16_t& value);
