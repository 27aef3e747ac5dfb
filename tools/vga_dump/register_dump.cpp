#include "register_dump.h"

namespace {

uint8_t indexed(Platform& p, uint16_t index_port, uint8_t index) {
    p.port_out(index_port, index);
    return p.port_in(static_cast<uint16_t>(index_port + 1));
}

void put_bytes(std::FILE* out, const std::string& tag, const char* group, const uint8_t* bytes, int count) {
    std::fprintf(out, "%s %s", tag.c_str(), group);
    for (int i = 0; i < count; ++i) std::fprintf(out, " %02X", bytes[i]);
    std::fputc('\n', out);
}

}  // namespace

bool dump_vga_state(Platform& p, std::FILE* out, const std::string& tag) {
    const uint8_t misc = p.port_in(0x3CC);
    const uint16_t crtc = (misc & 1) ? 0x3D4 : 0x3B4;
    const uint16_t status = static_cast<uint16_t>(crtc + 6);
    std::fprintf(out, "%s MISC %02X\n", tag.c_str(), misc);

    // Index registers are put back, so that a program stopped between an
    // index write and its data sees nothing moved.
    uint8_t bytes[768];
    const uint8_t seq_index = p.port_in(0x3C4);
    for (int i = 0; i < 5; ++i) bytes[i] = indexed(p, 0x3C4, static_cast<uint8_t>(i));
    p.port_out(0x3C4, seq_index);
    put_bytes(out, tag, "SR", bytes, 5);

    const uint8_t crtc_index = p.port_in(crtc);
    for (int i = 0; i < 25; ++i) bytes[i] = indexed(p, crtc, static_cast<uint8_t>(i));
    p.port_out(crtc, crtc_index);
    put_bytes(out, tag, "CR", bytes, 25);

    const uint8_t gc_index = p.port_in(0x3CE);
    for (int i = 0; i < 9; ++i) bytes[i] = indexed(p, 0x3CE, static_cast<uint8_t>(i));
    p.port_out(0x3CE, gc_index);
    put_bytes(out, tag, "GR", bytes, 9);
    const bool text_mode = (bytes[6] & 1) == 0;

    // Each index is written with bit 5 set, which keeps the palette with the
    // display; the flip-flop is left in its index state.
    for (int i = 0; i < 21; ++i) {
        (void)p.port_in(status);
        p.port_out(0x3C0, static_cast<uint8_t>(0x20 | i));
        bytes[i] = p.port_in(0x3C1);
    }
    (void)p.port_in(status);
    p.port_out(0x3C0, 0x20);
    (void)p.port_in(status);
    put_bytes(out, tag, "AR", bytes, 21);

    std::fprintf(out, "%s PEL %02X\n", tag.c_str(), p.port_in(0x3C6));
    p.port_out(0x3C7, 0);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(p.port_in(0x3C9) & 0x3F);
    std::fprintf(out, "%s DAC ", tag.c_str());
    for (uint8_t b : bytes) std::fprintf(out, "%02X", b);
    std::fputc('\n', out);

    if (text_mode) {
        // Columns and rows as the BIOS data area has them.
        const uint8_t columns = p.peek_byte(0x40, 0x4A);
        const uint8_t rows = static_cast<uint8_t>(p.peek_byte(0x40, 0x84) + 1);
        const uint16_t segment = (misc & 1) ? 0xB800 : 0xB000;
        std::fprintf(out, "%s TEXT %u %u", tag.c_str(), columns, rows);
        for (unsigned i = 0; i < static_cast<unsigned>(columns) * rows * 2u; ++i)
            std::fprintf(out, " %02X", p.peek_byte(segment, static_cast<uint16_t>(i)));
        std::fputc('\n', out);
    }
    return std::fflush(out) == 0 && !std::ferror(out);
}
