// The reference signatures built into the program, for a chip whose section
// the reference file does not hold: one table of 33 slots for every chip.
#pragma once

#include "session/session.h"

const SignatureSet* builtin_reference_table();
