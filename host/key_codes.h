// The keys of a 101-key PC keyboard as the keyboard BIOS stores them: an
// ASCII byte and a scan code (set 1). Extended keys (arrows, function keys,
// Alt combinations) have ASCII 0. Shared by the key script and the window
// frontend, so a key means the same from both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KeyStroke {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    uint16_t word() const { return static_cast<uint16_t>(scan << 8 | ascii); }
    bool operator==(const KeyStroke&) const = default;
};

enum class KeyModifier : uint8_t { None, Shift, Ctrl, Alt };

// `name` is a key name (Enter, Esc, Tab, Space, Backspace, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Ins, Del, F1-F12; letter case ignored) or one
// printable ASCII character. Returns the stroke the BIOS stores for it with
// the modifier held, or nothing when that combination gives no key code
// (Alt+Space, Ctrl+5 and the like).
std::optional<KeyStroke> key_stroke(KeyModifier modifier, std::string_view name);
