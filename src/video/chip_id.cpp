/*
 * Works out which chip is installed and leaves the facts in the session. identify_chip tries the
 * unlock key to tell family 1 from family 2, then asks the BIOS for the chip ID and lets a table
 * row or a special case refine that first answer. Two IDs are each shared by two models, so a
 * register probe or a BIOS bit decides between them. read_memory_size looks at the family code, so
 * identify_chip has to run before it.
 */
#include "video/chip_id.h"

#include <cstdio>

#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr uint16_t KEPT = 0;  // the family code found by the unlock check stays

enum Flag : uint8_t {
    NONE = 0,
    BUS_SELECT = 1 << 0,
    IS_30X = 1 << 1,
    IS_60X = 1 << 2,
    EXT_PATTERNS_2 = 1 << 3,
};

// The ID range includes both ends, so one row serves 41h to 44h.
struct ChipRow {
    uint8_t id_first, id_last;
    const char* model;
    uint16_t family_code;  // KEPT or the code
    uint16_t family_bit;
    uint8_t flags;
};

// IDs 12h (revision check) and 32h (BIOS A7h bit) are decided in code.
constexpr ChipRow CHIP_ROWS[] = {
    {0x11, 0x11, "KT-102", KEPT, 0x001, NONE},
    {0x13, 0x13, "KT-202", 3, 0x002, NONE},
    {0x14, 0x14, "KT-202/203", 4, 0x004, NONE},
    {0x15, 0x15, "KT-205", 5, 0x008, NONE},
    {0x18, 0x18, "KT-206", 5, 0x010, BUS_SELECT},
    {0x19, 0x19, "KT-207", 7, 0x020, BUS_SELECT},
    {0x1A, 0x1A, "KT-204", 4, 0x004, NONE},
    {0x31, 0x31, "KT-302", 10, 0x040, IS_30X},
    {0x33, 0x33, "KT-302", 10, 0x040, IS_30X},
    {0x36, 0x36, "KT-303", 10, 0x040, EXT_PATTERNS_2 | IS_30X},
    {0x38, 0x38, "KT-U303", 10, 0x040, EXT_PATTERNS_2 | IS_30X},
    {0x39, 0x39, "KT-305", 10, 0x040, EXT_PATTERNS_2 | IS_30X},
    {0x41, 0x44, "KT-60X", 5, 0x010, BUS_SELECT | IS_60X},
    {0x52, 0x52, "KT-50X", 20, 0x100, NONE},
};
// Both models answer with ID 32h. They stay out of CHIP_ROWS because the search there goes by ID
// alone and would stop at the first of them.
constexpr ChipRow KT_304 = {0x32, 0x32, "KT-304", 10, 0x400, NONE};
constexpr ChipRow KT_301 = {0x32, 0x32, "KT-301", 5, 0x080, BUS_SELECT | IS_30X};
// Its ID range is not compared with anything: identify_chip applies this row when the search ends
// without a match.
constexpr ChipRow UNKNOWN_CHIP = {0, 0, "KT-102", KEPT, 0x001, NONE};

void apply(const ChipRow& row) {
    set_model_texts(row.model);
    if (row.family_code != KEPT) session.family_code = row.family_code;
    session.family_bit = row.family_bit;
    if (row.flags & BUS_SELECT) session.has_bus_select = 1;
    if (row.flags & IS_30X) session.is_30x = 1;
    if (row.flags & IS_60X) session.is_60x = 1;
    if (row.flags & EXT_PATTERNS_2) session.has_ext_patterns_2 = 1;
}

// Leaves the family code as the unlock check set it. is_201 and is_201b come out as opposites, so
// exactly one of them is 1 afterwards.
void apply_revision_201() {
    const uint8_t revision_b = check_revision_b();
    set_model_texts(revision_b ? "KT-201-B" : "KT-201");
    session.family_bit = 1;
    session.is_201b = revision_b;
    session.is_201 = revision_b ? 0 : 1;
}

}  // namespace

void set_model_texts(const char* model) {
    // snprintf cuts a text that is too long for its field and still ends it with a zero.
    std::snprintf(session.model_text, sizeof session.model_text, "%s", model);
    std::snprintf(session.title_text, sizeof session.title_text, "%s %s", model, "MANUFACTURING TEST");
}

void identify_chip() {
    set_bios_mode(3);
    session.is_201b = 0;
    session.is_201 = 0;
    session.has_bus_select = 0;
    session.is_60x = 0;
    session.is_30x = 0;
    session.bios_info = bios_info_word();

    port_out(SEQ_INDEX_PORT, sr::UNLOCK);
    port_out(SEQ_INDEX_PORT + 1, sr::UNLOCK_KEY);
    // The index port still points at SR06, so this reads back the key just written. A chip that
    // does not return it counts as family 1.
    if (port_in(SEQ_INDEX_PORT + 1) == sr::UNLOCK_KEY) {
        session.family_code = 2;
    } else {
        session.family_code = 1;
        set_model_texts("KT-101");
    }
    session.family_bit = 1;

    const uint16_t id = bios_chip_id();
    if (id == 0x12) {
        apply_revision_201();
        return;
    }
    if (id == 0x32) {
        apply(bios_ext_a7() == 1 ? KT_304 : KT_301);
        return;
    }
    for (const ChipRow& row : CHIP_ROWS) {
        if (id >= row.id_first && id <= row.id_last) {
            apply(row);
            return;
        }
    }
    apply(UNKNOWN_CHIP);
}

// Probes whether SR1F can be written by storing its value plus 1. With 1Ch found, reading back 1Dh
// means the write took: 1Ch is put back and the result is 1. Reading 1Ch again means it did not,
// nothing needs restoring, and the result is 0.
uint8_t check_revision_b() {
    unlock_extended();
    const uint8_t v = seq_read(sr::MCLK);
    seq_write(sr::MCLK, static_cast<uint8_t>(v + 1));
    const uint8_t read_back = seq_read(sr::MCLK);
    uint8_t result = 0;
    if (read_back != v) {
        seq_write(sr::MCLK, v);
        result = 1;
    } else if (v == 1) {
        result = 1;
    }
    set_bios_mode(3);
    return result;
}

void read_memory_size() {
    // The VESA controller information block is 256 bytes (512 with the
    // OEM area of later versions).
    const uint16_t segment = alloc_conventional(512);
    // Without a buffer there is nothing to ask with, and both memory fields keep their earlier
    // values.
    if (segment == 0) return;
    REGS r;
    r.ax = 0x4F00;
    r.es = segment;
    r.di = 0;
    bios_video(r);
    // The word at offset 12h of the VESA block counts 64 KB units: 10h is 16 * 64 KB = 1 MB, which
    // becomes code 2 below.
    session.memory_64k = peek_word(segment, 0x12);
    if (session.family_code < 2) return;
    switch (session.memory_64k) {
    case 0x40: session.memory_code = 5; break;
    case 0x30: session.memory_code = 4; break;
    case 0x20: session.memory_code = 3; break;
    case 0x10: session.memory_code = 2; break;
    case 0x08: session.memory_code = 1; break;
    case 0x04: session.memory_code = 0; break;
    default: break;  // unknown sizes leave the code as it was
    }
}
