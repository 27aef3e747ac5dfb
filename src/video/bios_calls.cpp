/*
 * Loads a REGS with the inputs of a video BIOS function, hands it to bios_video and takes the
 * answer from the same structure. Extension requests whose one input besides BL is AL go through
 * extension_call; the others load their registers themselves. The memory size and the font
 * addresses end up in the session.
 */
#include "video/bios_calls.h"

#include "session/session.h"
#include "video/vga_registers.h"

namespace {
constexpr uint8_t FN_EXTENSION = 0x12;

REGS extension_call(uint8_t bl, uint8_t al) {
    REGS r;
    r.set_ah(FN_EXTENSION);
    r.set_al(al);
    r.set_bl(bl);
    bios_video(r);
    return r;
}
}  // namespace

void bios_display_refresh(bool on) {
    REGS r;
    r.ax = static_cast<uint16_t>(0x1200 | (on ? 0 : 1));
    r.bx = 0x0036;
    bios_video(r);
}

REGS bios_video_bytes(uint8_t ah, uint8_t al, uint8_t bh, uint8_t bl, uint8_t ch, uint8_t cl, uint8_t dh,
                      uint8_t dl) {
    REGS r;
    r.set_ah(ah);
    r.set_al(al);
    r.set_bh(bh);
    r.set_bl(bl);
    r.set_ch(ch);
    r.set_cl(cl);
    r.set_dh(dh);
    r.set_dl(dl);
    bios_video(r);
    return r;
}

// AL, BX, CX and DX go in and come out through the same variables, so they must hold the inputs
// beforehand. ES is an input and its returned value is dropped.
void bios_video_call(uint8_t ah, uint8_t& al, uint16_t& bx, uint16_t& cx, uint16_t& dx, uint16_t es) {
    REGS r;
    r.set_ah(ah);
    r.set_al(al);
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    r.es = es;
    bios_video(r);
    al = r.al();
    bx = r.bx;
    cx = r.cx;
    dx = r.dx;
}

void cursor_off() { bios_video_bytes(0x01, 0, 0, 0, 0x20, 0, 0, 0); }

void set_bios_cursor(int row, int column) {
    bios_video_bytes(0x02, 0, 0, 0, 0, 0, static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
}

void bios_put_char(uint8_t character, uint8_t attribute) {
    REGS r;
    r.set_ah(0x09);
    r.set_al(character);
    r.set_bh(0);
    r.set_bl(attribute);
    r.cx = 1;
    bios_video(r);
}

void fill_cursor_attributes(uint8_t attribute, int count) {
    const uint16_t cursor = static_cast<uint16_t>(crtc_read(cr::CURSOR_HIGH) << 8 | crtc_read(cr::CURSOR_LOW));
    const uint16_t start = static_cast<uint16_t>(crtc_read(cr::START_HIGH) << 8 | crtc_read(cr::START_LOW));
    const uint16_t segment = color_io_selected() ? 0xB800 : 0xB000;
    // Each text cell is a character byte followed by its attribute byte, hence the + 1 and the
    // step of 2. With a start address of 0, cursor 80 gives offsets 161, 163 and so on.
    uint16_t offset = static_cast<uint16_t>(2 * cursor + start + 1);
    for (int i = 0; i < count; ++i, offset = static_cast<uint16_t>(offset + 2)) poke_byte(segment, offset, attribute);
}

uint16_t bios_chip_id() { return extension_call(0x80, 0).al(); }

uint16_t bios_info_word() { return extension_call(0x81, 0).ax; }

uint16_t bios_memory_kb() {
    // The flag, not the value, marks the answer as known, so a size of 0 is kept too. AL = 16
    // gives 1024; the largest AL, 255, gives 16320, which still fits.
    if (!session.memory_kb_known) {
        session.memory_kb = static_cast<uint16_t>(extension_call(0x85, 0).al() * 64);
        session.memory_kb_known = 1;
    }
    return session.memory_kb;
}

uint8_t bios_ext_a7() { return extension_call(0xA7, 0).al() & 1; }

void bios_set_a2(uint8_t value) {
    if (value <= 7) extension_call(0xA2, value);
}

void bios_set_a2_a3(uint8_t a, uint8_t b) {
    extension_call(0xA2, a);
    extension_call(0xA3, b);
}

void bios_set_a4(uint8_t a, uint8_t b) {
    REGS r;
    r.set_ah(FN_EXTENSION);
    r.set_bl(0xA4);
    // Where no AL is defined for the request (a above 3, or a = 0 with b
    // above 3) the selector itself is passed, so the BIOS sees what the
    // caller asked for rather than a leftover register.
    r.set_al(a);
    // With a = 0 and b = 2 this call carries AL = 10h and the AFh call at the end carries AL = 1.
    if (a == 0 && b == 0) r.set_al(0);
    if (a == 0 && b >= 1 && b <= 3) r.set_al(0x10);
    if (a == 1 || a == 2) r.set_bh(b);
    if (a == 3) r.set_ch(b);
    bios_video(r);
    if (a == 0 && b != 0) extension_call(0xAF, static_cast<uint8_t>(b - 1));
}

void read_bios_font_addresses() {
    const uint8_t selectors[] = {0x06, 0x02, 0x03};
    uint16_t* offsets[] = {&session.font_8x16, &session.font_8x14, &session.font_8x8};
    // The two arrays run in step: selector i fills offset i. The BIOS answers in ES:BP, and the ES
    // of the first call is stored for all three sets.
    for (int i = 0; i < 3; ++i) {
        REGS r;
        r.ax = 0x1130;
        r.set_bh(selectors[i]);
        bios_video(r);
        *offsets[i] = r.bp;
        if (i == 0) session.font_segment = r.es;
    }
}
