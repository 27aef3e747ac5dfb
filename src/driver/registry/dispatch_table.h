// What each entry of the test-name table runs, in one place: the kind of
// test, the chip gate it needs, and the handler that runs it. An entry whose
// test is not built yet has no handler and does nothing when dispatched.
#pragma once

#include <cstdint>

enum class EntryKind : uint8_t {
    SelfCheck,    // counted, flushed, skipped once the error limit is reached
    Display,      // pattern screens the operator judges; never counted
    Interactive,  // tests driven by the operator (cursor, BitBLT, signatures)
    Delay,        // the "delay" line of a script
};

struct DispatchEntry {
    uint16_t first;          // first table index of the row
    uint16_t last;           // last table index, inclusive
    EntryKind kind;
    bool (*gate)();          // nullptr: no chip condition
    void (*run)(uint16_t);   // nullptr: not built yet; the entry does nothing
};

// The rows, in ascending index order, covering every index 0..121 once.
const DispatchEntry* dispatch_rows(uint16_t* count);

// The row of a table index, or nullptr for an index past the table.
const DispatchEntry* find_dispatch_entry(uint16_t index);
