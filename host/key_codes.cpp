/*
 * Translates a key name or a single printable character, together with one modifier, into the
 * ASCII and scan code pair of a BIOS keystroke. Two constant tables hold the data: one lists all
 * four strokes of each named key, the other gives a scan code per character key, from which the
 * modified strokes are computed. A lookup tries the names first and falls back to the character
 * table only for a one-character name. Nothing is kept between calls, so the result depends on the
 * arguments alone.
 */
#include "host/key_codes.h"

#include <array>
#include <cctype>

#include "platform/ascii_case.h"

namespace {

// Scan codes of the main block, by unshifted character.
struct MainKey {
    char plain, shifted;
    uint8_t scan;
};
// Each character from '!' to '~' stands in exactly one row, so the search result does not depend
// on row order. Letters must keep their lower-case form in `plain`, since the Ctrl arithmetic
// counts from 'a'.
constexpr MainKey MAIN_KEYS[] = {
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},
};

// Named keys: plain, Shift, Ctrl and Alt strokes; {0, 0} where the BIOS
// has no code for the combination.
struct NamedKey {
    const char* name;
    // The enum's value is the index, so reordering KeyModifier without reordering every row would
    // silently swap strokes.
    std::array<KeyStroke, 4> by_modifier;  // indexed by KeyModifier
};
constexpr KeyStroke NONE{0, 0};
constexpr NamedKey NAMED_KEYS[] = {
    {"Enter", {{{0x0D, 0x1C}, {0x0D, 0x1C}, {0x0A, 0x1C}, {0x00, 0x1C}}}},
    {"Esc", {{{0x1B, 0x01}, {0x1B, 0x01}, {0x1B, 0x01}, {0x00, 0x01}}}},
    {"Tab", {{{0x09, 0x0F}, {0x00, 0x0F}, {0x00, 0x94}, {0x00, 0xA5}}}},
    {"Space", {{{0x20, 0x39}, {0x20, 0x39}, {0x20, 0x39}, NONE}}},
    {"Backspace", {{{0x08, 0x0E}, {0x08, 0x0E}, {0x7F, 0x0E}, {0x00, 0x0E}}}},
    {"Up", {{{0x00, 0x48}, {0x00, 0x48}, {0x00, 0x8D}, {0x00, 0x98}}}},
    {"Down", {{{0x00, 0x50}, {0x00, 0x50}, {0x00, 0x91}, {0x00, 0xA0}}}},
    {"Left", {{{0x00, 0x4B}, {0x00, 0x4B}, {0x00, 0x73}, {0x00, 0x9B}}}},
    {"Right", {{{0x00, 0x4D}, {0x00, 0x4D}, {0x00, 0x74}, {0x00, 0x9D}}}},
    {"Home", {{{0x00, 0x47}, {0x00, 0x47}, {0x00, 0x77}, {0x00, 0x97}}}},
    {"End", {{{0x00, 0x4F}, {0x00, 0x4F}, {0x00, 0x75}, {0x00, 0x9F}}}},
    {"PgUp", {{{0x00, 0x49}, {0x00, 0x49}, {0x00, 0x84}, {0x00, 0x99}}}},
    {"PgDn", {{{0x00, 0x51}, {0x00, 0x51}, {0x00, 0x76}, {0x00, 0xA1}}}},
    {"Ins", {{{0x00, 0x52}, {0x00, 0x52}, {0x00, 0x92}, {0x00, 0xA2}}}},
    {"Del", {{{0x00, 0x53}, {0x00, 0x53}, {0x00, 0x93}, {0x00, 0xA3}}}},
    {"F1", {{{0, 0x3B}, {0, 0x54}, {0, 0x5E}, {0, 0x68}}}},
    {"F2", {{{0, 0x3C}, {0, 0x55}, {0, 0x5F}, {0, 0x69}}}},
    {"F3", {{{0, 0x3D}, {0, 0x56}, {0, 0x60}, {0, 0x6A}}}},
    {"F4", {{{0, 0x3E}, {0, 0x57}, {0, 0x61}, {0, 0x6B}}}},
    {"F5", {{{0, 0x3F}, {0, 0x58}, {0, 0x62}, {0, 0x6C}}}},
    {"F6", {{{0, 0x40}, {0, 0x59}, {0, 0x63}, {0, 0x6D}}}},
    {"F7", {{{0, 0x41}, {0, 0x5A}, {0, 0x64}, {0, 0x6E}}}},
    {"F8", {{{0, 0x42}, {0, 0x5B}, {0, 0x65}, {0, 0x6F}}}},
    {"F9", {{{0, 0x43}, {0, 0x5C}, {0, 0x66}, {0, 0x70}}}},
    {"F10", {{{0, 0x44}, {0, 0x5D}, {0, 0x67}, {0, 0x71}}}},
    {"F11", {{{0, 0x85}, {0, 0x87}, {0, 0x89}, {0, 0x8B}}}},
    {"F12", {{{0, 0x86}, {0, 0x88}, {0, 0x8A}, {0, 0x8C}}}},
};

// Finds the key that carries `c` on either of its two faces, then lets the modifier pick the code.
std::optional<KeyStroke> character_stroke(KeyModifier modifier, char c) {
    for (const MainKey& k : MAIN_KEYS) {
        if (c != k.plain && c != k.shifted) continue;
        // Both tests look at the unshifted face, so 'Q' counts as a letter and '!' as the digit
        // key 1.
        const bool letter = std::isalpha(static_cast<unsigned char>(k.plain)) != 0;
        const bool digit = std::isdigit(static_cast<unsigned char>(k.plain)) != 0;
        switch (modifier) {
            case KeyModifier::None:
                // Keeps the face that was asked for: 'a' gives 61h and 'A' gives 41h, both with
                // scan code 1Eh.
                return KeyStroke{static_cast<uint8_t>(c), k.scan};
            case KeyModifier::Shift:
                // Shift+a is A; Shift on a character already shifted adds nothing.
                return KeyStroke{static_cast<uint8_t>(k.shifted), k.scan};
            case KeyModifier::Ctrl:
                // Ctrl+A to Ctrl+Z become 1 to 26: for 'c' or 'C', 'c' - 'a' + 1 = 3, with scan
                // code 2Eh.
                if (letter) return KeyStroke{static_cast<uint8_t>(k.plain - 'a' + 1), k.scan};
                return std::nullopt;
            case KeyModifier::Alt:
                if (letter) return KeyStroke{0, k.scan};
                // Alt+1..Alt+0 and Alt+-, Alt+= have codes 78h-83h.
                if (digit || k.plain == '-' || k.plain == '=') {
                    // The scan codes 02h-0Dh of this row run without a gap, so one offset serves
                    // them all: '1' gives 02h - 02h + 78h = 78h, '0' (0Bh) gives 81h and '=' (0Dh)
                    // gives 83h.
                    return KeyStroke{0, static_cast<uint8_t>(k.scan - 0x02 + 0x78)};
                }
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> key_stroke(KeyModifier modifier, std::string_view name) {
    for (const NamedKey& k : NAMED_KEYS) {
        if (!same_ignoring_case(name, k.name)) continue;
        const KeyStroke s = k.by_modifier[static_cast<size_t>(modifier)];
        // The whole stroke is compared because ASCII 0 alone is valid: Ctrl+Up is {0, 8Dh}.
        if (s == NONE) return std::nullopt;
        return s;
    }
    // The bounds leave out control codes, DEL and bytes beyond ASCII, whether char is signed or
    // not. A literal blank is refused too; that key is reached as "Space".
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7F) return character_stroke(modifier, name[0]);
    return std::nullopt;
}

