// Window keys to BIOS key words: named keys with every modifier, Alt and
// Ctrl combinations, typed text, and the keys that must give nothing.
#include <gtest/gtest.h>

#include "frontend/key_translation.h"

namespace {

// Two tables drive the two ways into translation: key presses with their modifiers, and typed
// characters. Both go through this helper, which folds an empty result to 0, so a 0 in either
// table means that no key word came out. The tables complement each other: plain x and Space give
// nothing as key presses, while a plain space as text gives 3920h, and Alt+x gives 2D00h as a key
// press but nothing as text.
uint16_t word_or_zero(const std::optional<KeyStroke>& k) { return k ? k->word() : 0; }

TEST(KeyTranslation, KeyDown) {
    struct Case {
        SDL_Keycode key;
        uint16_t mod;
        uint16_t expected;  // scan << 8 | ASCII; 0: no key for the BIOS
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, 0x1C0D}, {SDLK_KP_ENTER, KMOD_NONE, 0x1C0D}, {SDLK_ESCAPE, KMOD_NONE, 0x011B},
        {SDLK_UP, KMOD_NONE, 0x4800},     {SDLK_UP, KMOD_LCTRL, 0x8D00},      {SDLK_F1, KMOD_NONE, 0x3B00},
        {SDLK_F1, KMOD_RSHIFT, 0x5400},   {SDLK_F10, KMOD_LALT, 0x7100},      {SDLK_F12, KMOD_NONE, 0x8600},
        {SDLK_PAGEDOWN, KMOD_NONE, 0x5100}, {SDLK_DELETE, KMOD_NONE, 0x5300}, {SDLK_TAB, KMOD_LSHIFT, 0x0F00},
        {SDLK_x, KMOD_LALT, 0x2D00},      {SDLK_x, KMOD_RALT | KMOD_LSHIFT, 0x2D00},
        {SDLK_c, KMOD_LCTRL, 0x2E03},     {SDLK_1, KMOD_LALT, 0x7800},        {SDLK_SPACE, KMOD_LALT, 0},
        {SDLK_x, KMOD_NONE, 0},           {SDLK_x, KMOD_LSHIFT, 0},           {SDLK_LSHIFT, KMOD_LSHIFT, 0},
        {SDLK_NUMLOCKCLEAR, KMOD_NONE, 0}, {SDLK_SPACE, KMOD_NONE, 0},
    };
    // Ctrl+C, for example, must give 2E03h: scan code 2Eh in the high byte, control character 03h
    // in the low byte.
    for (const Case& c : cases) {
        EXPECT_EQ(word_or_zero(frontend::translate_key_down(c.key, c.mod)), c.expected)
            << "key " << c.key << " mod " << c.mod;
    }
}

TEST(KeyTranslation, TypedText) {
    struct Case {
        char c;
        uint16_t mod;
        uint16_t expected;
    };
    const Case cases[] = {
        {'a', KMOD_NONE, 0x1E61}, {'A', KMOD_LSHIFT, 0x1E41}, {'!', KMOD_LSHIFT, 0x0221},
        {' ', KMOD_NONE, 0x3920}, {'x', KMOD_LALT, 0},        {'c', KMOD_LCTRL, 0},
        {'\t', KMOD_NONE, 0},     {'\x7F', KMOD_NONE, 0},     {static_cast<char>(0xC3), KMOD_NONE, 0},
    };
    for (const Case& c : cases) {
        // The character is printed as a number because tab, 7Fh and C3h would not be readable in a
        // failure message.
        EXPECT_EQ(word_or_zero(frontend::translate_text(c.c, c.mod)), c.expected) << "char " << int(c.c);
    }
}

}  // namespace
