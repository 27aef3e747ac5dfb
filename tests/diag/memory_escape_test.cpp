// Esc at the keyboard ends a memory test as passed, but only between
// colours or patterns, once every bank has been checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diag_board.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

using T = DiagBoard::Test;

struct EscapeCase {
    const char* name;
    T test;
    KeyStroke key;  // typed before the test starts
    std::string fault;
    uint8_t result;
    bool key_read;  // the first colour or pattern got through every bank
};

constexpr KeyStroke ESC{0x1B, 0x01};
constexpr KeyStroke LETTER_X{'x', 0x2D};
constexpr KeyStroke DOWN{0x00, 0x50};
constexpr KeyStroke ALT_BRACKET{0x00, 0x1B};  // its scan code is Esc's character

TEST(MemoryTestKeys, EscEndsTheTestOnlyBetweenColoursAndPatterns) {
    const EscapeCase cases[] = {
        // Plane 0 bit 0 stuck low shows from colour 1 on: Esc after colour 0.
        {"Esc before a later colour's fault", T::Memory1, ESC, "VRAM[100].plane0.0=0", 0, true},
        {"another key is dropped", T::Memory1, LETTER_X, "VRAM[100].plane0.0=0", 1, true},
        // Stuck high shows at colour 0, in the last bank: still checked.
        {"Esc cannot skip the banks of the current colour", T::Memory1, ESC, "VRAM[30100].plane0.0=1", 1, false},
        // Bit 1 stuck low passes 11h and fails 22h.
        {"Esc before a later pattern's fault", T::Memory2, ESC, "VRAM[100].plane0.1=0", 0, true},
        {"another key is dropped, test 2", T::Memory2, LETTER_X, "VRAM[100].plane0.1=0", 1, true},
        // An extended key goes whole; its scan code is read as no key.
        {"an extended key is dropped whole", T::Memory1, DOWN, "VRAM[100].plane0.0=0", 1, true},
        // Plane 1 bit 0 stuck low shows from colour 2 on.
        {"Alt+] is no Esc", T::Memory1, ALT_BRACKET, "VRAM[100].plane1.0=0", 1, true},
        {"Alt+] is no Esc, test 2", T::Memory2, ALT_BRACKET, "VRAM[100].plane0.1=0", 1, true},
    };
    for (const EscapeCase& c : cases) {
        DiagBoard board({.model = "KT-50X", .memory_kb = 1024, .faults = {c.fault}});
        board.pc().machine().keyboard().press(c.key);

        EXPECT_EQ(board.run(c.test), c.result) << c.name << "\n" << board.report();

        EXPECT_EQ(board.pc().machine().keyboard().has_key(), !c.key_read) << c.name;
        if (c.key_read) {
            EXPECT_FALSE(key_pending()) << c.name << ": part of the keystroke is left";
        }
        EXPECT_EQ(session.memory_compare_errors, c.result) << c.name;
    }
}

}  // namespace
