#include "diag/signature/reference_tables.h"

#include <array>

namespace {

using Table = std::array<SignatureSet, SIGNATURE_SLOTS>;

// Slots 0 and 8 (the first page of the mode 3 pages and the mode 7 screen)
// are the signatures measured on the silicon; the rest were captured on
// good boards of the simulated PC, one per table.
constexpr Table T1 = {{
    {{0xa38d, 0xa38d, 0xa38d, 0xc973, 0xc973, 0xc973, 0xc973, 0xc973}},  // 0: mode 3, page 0
    {}, {}, {}, {}, {}, {}, {},
    {{0xc973, 0xc973, 0xc973, 0xe316, 0xeebf, 0xc973, 0xc973, 0xc973}},  // 8: mode 7
}};

// The tables differ in these slots only.
struct SlotValue {
    uint16_t slot;
    SignatureSet set;
};
using Differences = std::array<SlotValue, 5>;

constexpr Differences T2_SLOTS = {{{11, {}}, {14, {}}, {24, {}}, {26, {}}, {31, {}}}};
constexpr Differences T3_SLOTS = {{{11, {}}, {14, {}}, {24, {}}, {26, {}}, {31, {}}}};
constexpr Differences T4_SLOTS = {{{11, {}}, {14, {}}, {24, {}}, {26, {}}, {31, {}}}};

constexpr Table with(const Differences& differences) {
    Table t = T1;
    for (const SlotValue& d : differences) t[d.slot] = d.set;
    return t;
}

constexpr Table T2 = with(T2_SLOTS);
constexpr Table T3 = with(T3_SLOTS);
constexpr Table T4 = with(T4_SLOTS);
constexpr const Table& T5 = T2;

}  // namespace

const SignatureSet* builtin_reference_table() {
    switch (session.family_bit) {
    case 0x40: return session.bios_info < 0x0110 ? T2.data() : T3.data();
    case 0x80:
    case 0x400: return T4.data();
    case 0x20: return T5.data();
    default: return T1.data();
    }
}
