// The reference signatures built into the program, for a chip whose section
// the reference file does not hold: five tables of 33 slots, chosen by the
// chip's family bit and BIOS information word.
#pragma once

#include "session/session.h"

// T1 for any other family bit; T2 for family bit 40h with bios_info below
// 0110h, T3 from 0110h on; T4 for family bits 80h and 400h; T5 for 20h.
const SignatureSet* builtin_reference_table();
