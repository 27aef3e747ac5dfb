/*
 * Turns SDL key events and typed text into PC key strokes, through the shared key_stroke() lookup.
 * The two functions split the keyboard between them so that one key press does not yield two
 * strokes.
 */
#include "frontend/key_translation.h"

#include <string>

namespace frontend {

namespace {

struct NamedHostKey {
    SDL_Keycode key;
    const char* name;  // as pc/key_codes.h names it
};
constexpr NamedHostKey NAMED_KEYS[] = {
    {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"}, {SDLK_ESCAPE, "Esc"},   {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"}, {SDLK_UP, "Up"},   {SDLK_DOWN, "Down"},    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},  {SDLK_HOME, "Home"},      {SDLK_END, "End"},      {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_INSERT, "Ins"},    {SDLK_DELETE, "Del"},   {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},        {SDLK_F3, "F3"},          {SDLK_F4, "F4"},        {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},        {SDLK_F7, "F7"},          {SDLK_F8, "F8"},        {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},      {SDLK_F11, "F11"},        {SDLK_F12, "F12"},
};

KeyModifier modifier_of(uint16_t modifiers) {
    // Only one modifier survives: Alt beats Ctrl, and Ctrl beats Shift, so Ctrl+Shift+F1 is looked
    // up as Ctrl+F1.
    if (modifiers & KMOD_ALT) return KeyModifier::Alt;
    if (modifiers & KMOD_CTRL) return KeyModifier::Ctrl;
    if (modifiers & KMOD_SHIFT) return KeyModifier::Shift;
    return KeyModifier::None;
}

}  // namespace

std::optional<KeyStroke> translate_key_down(SDL_Keycode key, uint16_t modifiers) {
    const KeyModifier modifier = modifier_of(modifiers);
    for (const NamedHostKey& k : NAMED_KEYS) {
        if (k.key == key) return key_stroke(modifier, k.name);
    }
    // Plain and shifted characters stop here because they also arrive as text; taking them twice
    // would double each letter.
    if (modifier != KeyModifier::Alt && modifier != KeyModifier::Ctrl) return std::nullopt;
    if (key == SDLK_SPACE) return key_stroke(modifier, "Space");
    // SDL's keycodes for printable keys equal their ASCII codes, so Ctrl+C arrives as 0x63 and is
    // looked up as "c".
    if (key > ' ' && key < 0x7F) return key_stroke(modifier, std::string(1, static_cast<char>(key)));
    return std::nullopt;
}

std::optional<KeyStroke> translate_text(char c, uint16_t modifiers) {
    if (modifiers & (KMOD_ALT | KMOD_CTRL)) return std::nullopt;
    if (c == ' ') return key_stroke(KeyModifier::None, "Space");
    // Bytes of 0x80 and up are dropped whether char is signed (they are negative) or unsigned
    // (they exceed 0x7E).
    if (c <= ' ' || c >= 0x7F) return std::nullopt;
    return key_stroke(KeyModifier::None, std::string(1, c));
}

}  // namespace frontend
