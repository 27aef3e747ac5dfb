// The one table of tests: for every index of diag/test_ids.h its name (what
// a script line and the screens call it), its kind, the chip gate it needs
// and the runner. run_test, the script runner, the main menu and the
// passes all read it.
#pragma once

#include <cstdint>

#include "diag/test_ids.h"

enum class EntryKind : uint8_t {
    SelfCheck,    // counted, flushed, skipped once the error limit is reached
    Display,      // pattern screens the operator judges; never counted
    Interactive,  // tests driven by the operator (cursor, BitBLT, signatures)
    Delay,        // the "delay" line of a script
};

struct TestRow {
    uint16_t index;
    const char* name;
    EntryKind kind;
    bool (*gate)();          // nullptr: no chip condition
    void (*run)(uint16_t);   // called with the row's index
};

// The row of a test, or nullptr for an index past the table.
const TestRow* find_test(uint16_t index);
// Its name; "" past the table.
const char* test_name(uint16_t index);
// Which chips run it, in words; "" for a test every chip runs.
const char* test_gate_text(const TestRow& row);
