#include "fault_catalog.h"

#include <cstdio>

#include "board/board_config.h"
#include "chip/register_layout.h"

namespace matrix {

namespace {

// One preset of each register family, and the memory its register faults
// run with: the smallest the family carries keeps a run short, since the
// memory tests dominate its time.
struct FamilyBoard {
    const char* board;
    const char* memory;
};
constexpr FamilyBoard FAMILY_BOARDS[] = {
    {"KT-101", "256K"}, {"KT-102", "512K"}, {"KT-201-B", "512K"}, {"KT-202", "512K"}, {"KT-204", "512K"},
    {"KT-205", "512K"}, {"KT-206", "512K"}, {"KT-207", "512K"}, {"KT-301", "512K"}, {"KT-302", "512K"},
    {"KT-304", "512K"}, {"KT-60X", "512K"}, {"KT-50X", "512K"},
};
// The board whose standard registers, single registers, DAC and memory
// faults are tried (all families share the standard VGA set).
constexpr FamilyBoard STANDARD_BOARD = {"KT-50X", "512K"};

std::string hex2(unsigned v) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", v & 0xFFu);
    return text;
}

struct Catalog {
    std::vector<MatrixFault> faults;
    void add(const FamilyBoard& b, const std::string& fault, const char* cls) {
        faults.push_back({b.board, b.memory, fault, cls});
    }
};

void add_register_bits(Catalog& c, const FamilyBoard& b, const char* prefix, const sim::RegisterBits* specs,
                       int count, bool extended) {
    for (int index = 0; index < count; ++index) {
        const sim::RegisterBits& spec = specs[index];
        if (!spec.present || spec.extended != extended) continue;
        const std::string reg = prefix + hex2(static_cast<unsigned>(index));
        for (int bit = 0; bit < 8; ++bit) {
            // A read-only bit stuck at the level it always reads is no fault
            // at all: nothing could ever tell.
            const bool read_only = (spec.writable >> bit & 1) == 0;
            const int fixed_level = spec.reset >> bit & 1;
            if (extended) {
                // One level per bit, the one a good board's power-on value
                // does not show, so that a bit the tests never write still
                // differs from what a good board reads.
                const int level = fixed_level ? 0 : 1;
                c.add(b, reg + "." + std::to_string(bit) + "=" + std::to_string(level), "extended register bit stuck");
            } else {
                for (int level = 0; level < 2; ++level) {
                    if (read_only && level == fixed_level) continue;
                    c.add(b, reg + "." + std::to_string(bit) + "=" + std::to_string(level), "standard register bit stuck");
                }
            }
        }
        if (extended) c.add(b, reg + "=ro", "extended register ignores writes");
    }
}

void add_single_registers(Catalog& c, const FamilyBoard& b) {
    for (const char* reg : {"SRIDX", "CRIDX", "GRIDX", "ARIDX"})
        for (int bit = 0; bit < 8; ++bit)
            for (int level = 0; level < 2; ++level)
                c.add(b, std::string(reg) + "." + std::to_string(bit) + "=" + std::to_string(level), "index register bit stuck");
    for (const char* reg : {"MISC", "FEAT", "PEL", "HPEL"}) {
        for (int bit = 0; bit < 8; ++bit)
            for (int level = 0; level < 2; ++level)
                c.add(b, std::string(reg) + "." + std::to_string(bit) + "=" + std::to_string(level), "single register bit stuck");
        c.add(b, std::string(reg) + "=ro", "single register ignores writes");
    }
    for (const char* value : {"00", "01", "08", "09", "FF"}) c.add(b, std::string("STATUS=") + value, "input status value");
    for (int bit : {0, 3})
        for (int level = 0; level < 2; ++level)
            c.add(b, "STATUS." + std::to_string(bit) + "=" + std::to_string(level), "input status bit stuck");
    for (const char* value : {"00", "01", "02", "03"}) c.add(b, std::string("DACSTATE=") + value, "DAC state value");
    c.add(b, "CRPROTECT=off", "write protection broken");
    c.add(b, "ARPROTECT=off", "write protection broken");
    c.add(b, "HIDDENPEL=absent", "hidden PEL register absent");
    c.add(b, "DACINDEX=noinc", "DAC index does not increment");
    for (int bit = 0; bit < 8; ++bit)
        for (int level = 0; level < 2; ++level)
            c.add(b, "DACADDR." + std::to_string(bit) + "=" + std::to_string(level), "DAC address bit stuck");
}

void add_dac_bits(Catalog& c, const FamilyBoard& b) {
    for (const char* entry : {"00", "7F", "FF", "*"})
        for (const char* component : {"red", "green", "blue"})
            for (int bit = 0; bit < 6; ++bit)
                for (int level = 0; level < 2; ++level)
                    c.add(b, std::string("DAC[") + entry + "]." + component + "." + std::to_string(bit) + "=" +
                                 std::to_string(level),
                          "DAC colour bit stuck");
}

// Offsets at the start, a third, two thirds and the end of each plane, for
// every memory size: a test that does not reach part of the memory shows
// as the offsets it misses.
void add_memory_bits(Catalog& c) {
    struct Size {
        const char* memory;
        unsigned kb;
    };
    for (const Size& size : {Size{"256K", 256}, Size{"512K", 512}, Size{"1M", 1024}, Size{"2M", 2048},
                             Size{"4M", 4096}}) {
        const FamilyBoard b{STANDARD_BOARD.board, size.memory};
        const unsigned plane_bytes = size.kb * 1024 / 4;
        for (unsigned offset : {0u, plane_bytes / 3, plane_bytes * 2 / 3, plane_bytes - 1}) {
            char at[16];
            std::snprintf(at, sizeof at, "%X", offset);
            for (int plane = 0; plane < 4; ++plane)
                for (int bit : {0, 7})
                    for (int level = 0; level < 2; ++level)
                        c.add(b, std::string("VRAM[") + at + "].plane" + std::to_string(plane) + "." +
                                     std::to_string(bit) + "=" + std::to_string(level),
                              "video memory bit stuck");
        }
    }
    // The family without a bank register carries only 256 KB.
    const FamilyBoard kt101{"KT-101", "256K"};
    for (unsigned offset : {0u, 0xFFFFu})
        for (int plane = 0; plane < 4; ++plane)
            c.add(kt101, "VRAM[" + std::string(offset ? "FFFF" : "0") + "].plane" + std::to_string(plane) + ".0=1",
                  "video memory bit stuck");
}

}  // namespace

std::vector<MatrixFault> matrix_faults() {
    Catalog c;
    {
        const sim::BoardConfig* preset = sim::find_preset(STANDARD_BOARD.board);
        const sim::RegisterLayout layout = sim::build_register_layout(*preset);
        add_register_bits(c, STANDARD_BOARD, "SR", layout.seq, 256, false);
        add_register_bits(c, STANDARD_BOARD, "CR", layout.crtc, 256, false);
        add_register_bits(c, STANDARD_BOARD, "GR", layout.gc, 256, false);
        add_register_bits(c, STANDARD_BOARD, "AR", layout.attr, 0x15, false);
    }
    for (const FamilyBoard& b : FAMILY_BOARDS) {
        const sim::BoardConfig* preset = sim::find_preset(b.board);
        if (preset == nullptr) continue;
        const sim::RegisterLayout layout = sim::build_register_layout(*preset);
        add_register_bits(c, b, "SR", layout.seq, 256, true);
        add_register_bits(c, b, "CR", layout.crtc, 256, true);
        add_register_bits(c, b, "GR", layout.gc, 256, true);
    }
    add_single_registers(c, STANDARD_BOARD);
    add_single_registers(c, FAMILY_BOARDS[0]);  // the family without extended registers
    add_dac_bits(c, STANDARD_BOARD);
    add_memory_bits(c);
    return c.faults;
}

}  // namespace matrix
