/*
 * Copies printable ASCII bytes unchanged and spells the others in hex, so a tab becomes \x09.
 */
#include "printable_text.h"

#include <cstdio>

namespace app {

std::string printable_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E) {
            shown += c;
        } else {
            // Four characters and the terminating null.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        }
    }
    return shown;
}

}  // namespace app
