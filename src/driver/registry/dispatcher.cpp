#include "driver/registry/dispatcher.h"

#include "driver/registry/test_table.h"
#include "output/run_journal.h"
#include "session/session.h"

void run_test(uint16_t index) {
    // /s stays on while a signature pass runs tests through here; any other
    // value is cleared, and every test starts on the I/O-mapped engine.
    if (session.signature_tests != 1) session.signature_tests = 0;
    session.use_mmio = 0;

    const TestRow* entry = find_test(index);
    if (entry == nullptr) return;
    if (entry->gate != nullptr && !entry->gate()) return;
    if (entry->kind == EntryKind::SelfCheck && session.aborted && index != TEST_INPUT_STATUS) return;
    // A screen the operator judges or works with is named after its test
    // (the waits and screenshots show the name).
    if (entry->kind == EntryKind::Display || entry->kind == EntryKind::Interactive) {
        set_current_test_name(entry->name);
        journal_display_test();
    }
    entry->run(index);
}
