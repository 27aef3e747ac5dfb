/*
 * A constant table holds the traits of the chip families, and one lookup hands out a row by
 * reference, which stays valid for the whole run.
 */
#include "chip/family_traits.h"

namespace sim {

const FamilyTraits& family_traits(ChipFamily family) {
    // Indexed by ChipFamily.
    static constexpr FamilyTraits TRAITS[] = {
        /* Kt101 */ {false, 0, 1, false, false, 0x0},
        /* Kt102 */ {true, layout::KT10X_20X, 2, false, false, 0x1},
        /* Kt201 */ {true, layout::KT10X_20X, 2, false, false, 0x2},
        /* Kt202 */ {true, layout::KT202, 3, false, false, 0x3},
        /* Kt204 */ {true, layout::KT204, 4, false, false, 0x4},
        /* Kt205 */ {true, layout::KT205, 5, false, false, 0x5},
        /* Kt206 */ {true, layout::KT206, 5, false, true, 0x6},
        /* Kt207 */ {true, layout::KT207, 7, false, true, 0x7},
        /* Kt301 */ {true, layout::KT301, 5, true, true, 0x8},
        /* Kt30x */ {true, layout::KT30X, 10, true, false, 0x9},
        /* Kt304 */ {true, layout::KT304, 10, false, false, 0xA},
        /* Kt60x */ {true, layout::KT206, 5, false, true, 0xB},
        /* Kt50x */ {true, layout::KT50X, 20, false, false, 0xC},
    };
    // Ties the number of rows to Kt50x, the last row's family. It checks the count and not the
    // order, so a misplaced row still compiles and gives a family another one's traits.
    static_assert(sizeof TRAITS / sizeof TRAITS[0] == static_cast<size_t>(ChipFamily::Kt50x) + 1);
    return TRAITS[static_cast<size_t>(family)];
}

}  // namespace sim
