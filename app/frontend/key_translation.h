// Host keys of the live window to the strokes the PC keyboard BIOS stores:
// the same table the key scripts use (pc/key_codes.h), so that a key means
// the same typed in the window as written in a script.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "host/key_codes.h"

namespace frontend {

// A key going down. Keys that produce text without Ctrl or Alt come as
// text instead (translate_text), so that the host's keyboard layout decides
// which character they are; everything else (Enter, Esc, arrows, function
// keys, Ctrl and Alt combinations) is taken here.
std::optional<KeyStroke> translate_key_down(SDL_Keycode key, uint16_t modifiers);

// One character of typed text; ignored while Ctrl or Alt is held (the key
// went through translate_key_down) and outside printable ASCII.
std::optional<KeyStroke> translate_text(char c, uint16_t modifiers);

}  // namespace frontend
