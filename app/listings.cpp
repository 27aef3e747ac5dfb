/*
 * Builds the two listing texts as complete strings, one from the test table walked by index and
 * one from the fault forms, leaving the printing to the caller.
 */
#include "listings.h"

#include <cstdio>
#include <string>

#include "board/fault_forms.h"
#include "diag/test_ids.h"
#include "driver/registry/test_table.h"

namespace app {

namespace {

const char* kind_text(EntryKind kind) {
    switch (kind) {
        case EntryKind::SelfCheck: return "self-check";
        case EntryKind::Display: return "screen";
        case EntryKind::Interactive: return "operator";
        case EntryKind::Delay: return "pause";
    }
    return "";
}

}  // namespace

std::string test_list_text() {
    std::string text = "Index  Kind        Script name  (chips that run it, where not all)";
    // The loop index is both the printed number and the lookup key. The lookup result is
    // dereferenced unchecked, so each index below TEST_COUNT must have a row.
    for (uint16_t index = 0; index < TEST_COUNT; ++index) {
        const TestRow& row = *find_test(index);
        const char* gate = test_gate_text(row);
        char line[512];
        // The newline leads each row, so the finished text ends without one and a caller can
        // append a separator of its own.
        std::snprintf(line, sizeof line, "\n%5u  %-10s  %s", static_cast<unsigned>(index), kind_text(row.kind), row.name);
        text += line;
        if (*gate != '\0') text += std::string("  (") + gate + ")";
    }
    return text;
}

std::string fault_list_text() {
    std::string text = "Form                            Example                  Fault\n";
    for (const sim::FaultForm& form : sim::fault_forms()) {
        char line[512];
        // The widths match the heading: 30 plus two spaces puts Example at column 32.
        std::snprintf(line, sizeof line, "%-30s  %-23s  %s\n", form.form, form.example, form.meaning);
        text += line;
    }
    text +=
        "REG: SRxx, CRxx, GRxx, ARxx (index in hexadecimal), SRIDX, CRIDX, GRIDX, ARIDX, MISC, FEAT, PEL, HPEL,\n"
        "STATUS, DACSTATE, DACADDR. Letters in any case; numbers hexadecimal except bit numbers.";
    return text;
}

}  // namespace app
