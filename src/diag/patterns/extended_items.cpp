/*
 * Turns an item number into a menu label or into a run of one pattern test. Both paths index one
 * constant table, whose rows hold the label, the kind of call and its arguments, so an item's
 * number is simply its position there. A session flag makes the label lookup consult a small table
 * of replacement texts first, without touching the calls. Running an item first resets the session
 * switches the tests share, then dispatches on the kind of call.
 */
#include "diag/patterns/extended_items.h"

#include "diag/patterns/extended_screens.h"
#include "diag/patterns/standard_screens.h"
#include "session/session.h"

namespace {

// Selects the test function and with it the meaning of an item's a, b and c. Arguments a call does
// not take are 0 in the table.
enum class Call : uint8_t {
    Nothing,
    Text,        // test_text_mode (mode)
    Color16,     // test_16color_mode (mode, a, b)
    Color256,    // test_256color_mode (mode, a, b)
    HiColor,     // test_hicolor_mode (mode, a, b)
    TrueColor,   // test_truecolor_mode (mode, a, b)
    TrueAndOdd,  // test_truecolor_mode (mode, a, b), then test_odd_byte_start (mode)
    Bits32,      // test_32bit_mode (mode, a)
    Wide,        // test_truecolor_wide (mode, a = width, b = height, c = timing)
};

// One row of the table. For most calls a and b are passed on as they stand, but for Wide they are
// a picture size, so the fields can't be read without looking at call.
struct Item {
    const char* label;
    Call call;
    uint16_t mode, a, b, c;
};

// Item 57 names no timing of its own. CH = 30h asks for the 75 Hz rate of
// the large screens, as the "75Hz" label says and as item 60 asks it for
// mode 6Dh.
constexpr uint16_t MODE_7E_75HZ_TIMING = 0x30;

// The position is the item number, and the menu lists and LABELS_75HZ refer to it. Inserting or
// removing a row would shift the later numbers; that is why rows that run nothing, such as the
// blank 55, still hold their place. A row too many fails to compile, but one too few would leave a
// null label at the end.
constexpr Item ITEMS[EXTENDED_ITEM_COUNT] = {
    {"Mode 54h, 132x43x16, 70Hz", Call::Text, 0x54, 0, 0, 0},
    {"Mode 55h, 132x25x16, 70Hz", Call::Text, 0x55, 0, 0, 0},
    {"Mode 58h, 800x600x16, 56Hz", Call::Color16, 0x58, 3, 0, 0},
    {"Mode 58h, 800x600x16, 60Hz", Call::Color16, 0x58, 4, 0, 0},
    {"Mode 58h, 800x600x16, 72Hz", Call::Color16, 0x58, 5, 0, 0},
    {"Mode 5Ch, 800x600x256, 56Hz", Call::Color256, 0x5C, 3, 0, 0},
    {"Mode 5Ch, 800x600x256, 60Hz", Call::Color256, 0x5C, 4, 0, 0},
    {"Mode 5Ch, 800x600x256, 72Hz", Call::Color256, 0x5C, 5, 0, 0},
    {"Mode 5Dh, 1024x768x16, Intl.", Call::Color16, 0x5D, 4, 0, 0},
    {"Mode 5Dh, 1024x768x16, 60Hz", Call::Color16, 0x5D, 5, 0, 0},
    {"Mode 5Dh, 1024x768x16, 70Hz", Call::Color16, 0x5D, 6, 0, 0},
    {"Mode 5Dh, 1024x768x16, 72Hz", Call::Color16, 0x5D, 7, 0, 0},
    {"Mode 5Fh, 640x480x256, 60Hz", Call::Color256, 0x5F, 3, 0, 0},
    {"Mode 5Fh, 640x480x256, 72Hz", Call::Color256, 0x5F, 4, 1, 0},
    {"Mode 60h, 1024x768x256, Intl.", Call::Color256, 0x60, 4, 0, 0},
    {"Mode 60h, 1024x768x256, 60Hz", Call::Color256, 0x60, 5, 0, 0},
    {"Mode 60h, 1024x768x256, 70Hz", Call::Color256, 0x60, 6, 0, 0},
    {"Mode 60h, 1024x768x256, 72Hz", Call::Color256, 0x60, 7, 0, 0},
    {"Mode 64h, 640x480, 64K color, 60Hz", Call::HiColor, 0x64, 3, 0, 0},
    {"Mode 64h, 640x480, 64K color, 72Hz", Call::HiColor, 0x64, 4, 1, 0},
    {"Mode 65h, 800x600, 64K color, 56Hz", Call::HiColor, 0x65, 3, 0, 0},
    {"Mode 65h, 800x600, 64K color, 60Hz", Call::HiColor, 0x65, 4, 0, 0},
    {"Mode 65h, 800x600, 64K color, 72Hz", Call::HiColor, 0x65, 5, 0, 0},
    {"Mode 66h, 640x480, Mixed, 60Hz", Call::HiColor, 0x66, 3, 0, 0},
    {"Mode 66h, 640x480, Mixed, 72Hz", Call::HiColor, 0x66, 4, 1, 0},
    {"Mode 67h, 800x600, Mixed, 56Hz", Call::HiColor, 0x67, 3, 0, 0},
    {"Mode 6Ch, 1280x1024x16, Intl.", Call::Color16, 0x6C, 5, 0, 0},
    {"Mode 6Ch, 1280x1024x16, 60Hz", Call::Color16, 0x6C, 7, 0, 0},
    {"Mode 6Dh, 1280x1024x256, Intl.", Call::Color256, 0x6D, 5, 0, 0},
    {"Mode 6Dh, 1280x1024x256, 60Hz", Call::Color256, 0x6D, 3, 8, 0},
    {"Mode 6Fh, 320x200, 64K color, 70Hz", Call::HiColor, 0x6F, 0, 0, 0},
    {"Mode 70h, 320x200, 16M color, 70Hz", Call::TrueColor, 0x70, 0, 0, 0},
    {"Mode 71h, 640x480, 16M, 60Hz, (2 tests)", Call::TrueAndOdd, 0x71, 3, 0, 0},
    {"Mode 72h, 800x600, 16M/32-bit, 56Hz", Call::Bits32, 0x72, 2, 0, 0},
    {"Mode 72h, 800x600, 16M/32-bit, 60Hz", Call::Bits32, 0x72, 4, 0, 0},
    {"Mode 72h, 800x600, 16M/32-bit, 72Hz", Call::Nothing, 0, 0, 0, 0},
    {"Mode 73h, 1024x768, 16M/32-bit, Intl.", Call::Bits32, 0x73, 3, 0, 0},
    {"Mode 74h, 1024x768, 64K color, Intl.", Call::HiColor, 0x74, 1, 0, 0},
    {"Mode 74h, 1024x768, 64K color, 60Hz", Call::HiColor, 0x74, 5, 0, 0},
    {"Mode 74h, 1024x768, 64K color, 70Hz", Call::HiColor, 0x74, 6, 0, 0},
    {"Mode 74h, 1024x768, 64K color, 72Hz", Call::HiColor, 0x74, 7, 0, 0},
    {"Mode 75h, 1280x1024, 64K color,Intl.", Call::Bits32, 0x75, 7, 0, 0},
    {"Mode 76h, 640x480, 16M/32-bit , 60Hz", Call::Bits32, 0x76, 3, 0, 0},
    {"Mode 76h, 640x480, 16M/32-bit , 72Hz", Call::Bits32, 0x76, 7, 0, 0},
    {"Mode 78h, 800x600, 16M, 60Hz", Call::Wide, 0x78, 800, 600, 0},
    {"Mode 78h, 800x600, 16M, 75Hz", Call::Wide, 0x78, 800, 600, 3},
    {"Mode 79h, 1024x768, 16M, 70Hz", Call::Wide, 0x79, 1024, 768, 0x20},
    {"Mode 79h, 1024x768, 16M, 75Hz", Call::Wide, 0x79, 1024, 768, 0x20},
    {"Mode 5Fh, 640x480x256, 85Hz", Call::Color256, 0x5F, 0, 9, 0},
    {"Mode 65h, 800x600, 64K color, 85Hz", Call::HiColor, 0x65, 1, 9, 0},
    {"Mode 6Dh, 1280x1024x256, 85Hz", Call::Color256, 0x6D, 3, 9, 0},
    {"Mode 60h, 1024x768x256, 85Hz", Call::Color256, 0x60, 2, 9, 0},
    {"Mode 58h, 800x600x16, 75Hz", Call::Color16, 0x58, 1, 9, 0},
    {"Mode 64h, 640x480, 64K color, 85Hz", Call::HiColor, 0x64, 0, 9, 0},
    {"Mode 7Ch, 1152x864, 256 color, 70Hz", Call::Color256, 0x7C, 7, 0, 0},
    {" ", Call::Nothing, 0, 0, 0, 0},
    {"Mode 7Dh, 1152x864, 64K color, 70Hz", Call::HiColor, 0x7D, 6, 0, 0},
    {"Mode 7Eh, 1152x864, 16M color, 75Hz", Call::Wide, 0x7E, 1152, 864, MODE_7E_75HZ_TIMING},
    {"Mode 5Ch, 800x600x256, 85Hz", Call::Nothing, 0, 0, 0, 0},
    {"Mode 67h, 800x600, Mixed, 72Hz", Call::HiColor, 0x67, 5, 0, 0},
    {"Mode 6Dh, 1280x1024x256, 75Hz", Call::Color256, 0x6D, 3, 9, 0},
    {"Mode 67h, 800x600, Mixed, 60Hz", Call::HiColor, 0x67, 4, 0, 0},
};

// A label that replaces the one in ITEMS, found by item number.
struct RelabelledItem {
    int item;
    const char* label;
};

// The ITEMS labels of these four say 72Hz. Only the text changes: item 13 still calls
// test_256color_mode(5Fh, 4, 1) under either label.
constexpr RelabelledItem LABELS_75HZ[] = {
    {13, "Mode 5Fh, 640x480x256, 75Hz"},
    {19, "Mode 64h, 640x480, 64K color, 75Hz"},
    {24, "Mode 66h, 640x480, Mixed, 75Hz"},
    {43, "Mode 76h, 640x480, 16M/32-bit , 75Hz"},
};

}  // namespace

// The text returned is a string literal, so callers may keep the pointer, but a label fetched
// before apply_75hz_labels does not change afterwards.
const char* extended_item_label(int item) {
    if (item < 0 || item >= EXTENDED_ITEM_COUNT) return nullptr;
    if (session.labels_75hz) {
        for (const RelabelledItem& r : LABELS_75HZ) {
            if (r.item == item) return r.label;
        }
    }
    // Reached by items without a replacement too: with the flag set, item 12 still reads "60Hz".
    return ITEMS[item].label;
}

// Call this before collecting labels for a menu, since the flag is read at each lookup.
void apply_75hz_labels() { session.labels_75hz = 1; }

void run_extended_pattern_item(int16_t item) {
    // Only the value 1 survives; a 2, for instance, becomes 0. This and the next reset happen
    // before the range check, so even a number that runs nothing changes both switches.
    if (session.signature_tests != 1) session.signature_tests = 0;
    session.use_mmio = 0;
    if (item < 0 || item >= EXTENDED_ITEM_COUNT) return;
    // Safe to index only after the check above, which also stops negative numbers.
    const Item& it = ITEMS[item];
    switch (it.call) {
        case Call::Text: test_text_mode(it.mode); break;
        case Call::Color16: test_16color_mode(it.mode, it.a, it.b); break;
        case Call::Color256: test_256color_mode(it.mode, it.a, it.b); break;
        case Call::HiColor: test_hicolor_mode(it.mode, it.a, it.b); break;
        case Call::TrueColor: test_truecolor_mode(it.mode, it.a, it.b); break;
        // The odd-byte test follows in the same mode number, once the first test has returned.
        case Call::TrueAndOdd:
            test_truecolor_mode(it.mode, it.a, it.b);
            test_odd_byte_start(it.mode);
            break;
        case Call::Bits32: test_32bit_mode(it.mode, it.a); break;
        // Item 57, for example, becomes test_truecolor_wide(7Eh, 1152, 864, 30h).
        case Call::Wide: test_truecolor_wide(it.mode, it.a, it.b, it.c); break;
        case Call::Nothing: break;
    }
}
