// Text written pixel by pixel into the 16-, 24- and 32-bit modes, from the
// video BIOS character sets, and the line pitch read back from the CRTC.
#include <cstdint>

#include "diag/patterns/extended_pictures.h"
#include "session/session.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {

constexpr uint16_t VIDEO_SEGMENT = 0xA000;


// Ties a mode number to the layout its text is drawn with. The pitch is fixed here per mode rather
// than read from the CRTC, so an entry must agree with the pitch the mode really has.
struct ModeLayout {
    uint8_t mode;
    DirectLayout layout;
};

// The grid picture of mode 7Eh lays its 1152 pixels of three bytes 3456
// bytes apart (3072 bytes cannot hold such a line), and its texts follow
// the same pitch.
constexpr ModeLayout LAYOUTS[] = {
    {0x64, {2, 1280, 16}}, {0x66, {2, 1280, 16}}, {0x65, {2, 1600, 16}}, {0x67, {2, 1600, 16}},
    {0x6F, {2, 640, 16}},  {0x70, {3, 2048, 16}}, {0x71, {3, 2048, 16}}, {0x74, {2, 2048, 4}},
    {0x7D, {2, 2048, 4}},  {0x78, {3, 3072, 16}}, {0x79, {3, 3072, 16}}, {0x7E, {3, 3456, 16}},
};


// The first glyph byte of a set; 8 and 14 rows have their own sets, any
// other height draws from the 8 x 16 set with 16 rows.
uint16_t glyph_table(int16_t& height) {
    // The height is changed in place as well as read: a request for 12 rows comes back as 16, so
    // the caller's glyph stride and row loop agree with the set whose offset is returned.
    if (height == 8) return session.font_8x8;
    if (height == 14) return session.font_8x14;
    height = 16;
    return session.font_8x16;
}

using PixelWriter = void (*)(const DirectLayout&, uint32_t address, const uint8_t bytes[3]);

// Splits the linear address into a window offset and a bank. In mode 64h, pixel (0, 60) lies at 60
// * 1280 = 76800 = 12C00h, giving offset 2C00h and bank 16 * 1 = 16.
void put_text_pixel(const DirectLayout& layout, uint32_t address, const uint8_t bytes[3]) {
    put_pixel_direct(static_cast<uint16_t>(address & 0xFFFF),
                     static_cast<uint16_t>(layout.bank_units * (address >> 16)), bytes[0], bytes[1], bytes[2],
                     layout.bytes_per_pixel);
}

// Same split as above, but the bank units come from the session layout, and three bytes are
// written whatever bytes_per_pixel says.
void put_text_pixel32(const DirectLayout& layout, uint32_t address, const uint8_t bytes[3]) {
    put_pixel_direct32(static_cast<uint16_t>(address & 0xFFFF),
                       static_cast<uint16_t>(layout.bank_units * (address >> 16)), bytes[0], bytes[1], bytes[2]);
}

// Walks character, glyph row, repeated row, bit and repeated column, handing each pixel's linear
// address to the writer. The style is taken by value because its height may be replaced below.
// Nothing is clipped to the screen, so the caller must choose a position where the text fits.
void draw_text(const DirectLayout& layout, PixelWriter put, int16_t x, int16_t y, const char* text,
               TextStyle style) {
    // Below 1 the scale counts as 1 across and doubles each glyph row.
    const int across = style.scale < 1 ? 1 : style.scale;
    // An 8-row glyph at scale 0 thus covers 8 x 16 pixels, while scale 2 makes it 16 x 16.
    const int down = style.scale < 1 ? 2 : style.scale;
    // Must come before the loops: it may replace style.height, which both the glyph offset and the
    // row count depend on.
    const uint16_t table = glyph_table(style.height);
    int left = x;
    for (const char* p = text; *p != '\0'; ++p, left += 8 * across) {
        const auto code = static_cast<uint8_t>(*p);
        // The step in the loop header still applies, so a newline leaves one undrawn cell and the
        // text stays on the same line.
        if (code == '\n') continue;
        // Glyphs are stored one after another by character code: 'A' (65) in the 8-row set starts
        // 65 * 8 = 520 bytes in.
        const uint16_t glyph = static_cast<uint16_t>(table + code * style.height);
        for (int r = 0; r < style.height; ++r) {
            const uint8_t bits = peek_byte(session.font_segment, static_cast<uint16_t>(glyph + r));
            // A skipped row keeps whatever was on the screen, even when a background is asked for.
            if (bits == 0 && !style.all_rows) continue;
            for (int sy = 0; sy < down; ++sy) {
                const int row = y + r * down + sy;
                for (int bit = 0; bit < 8; ++bit) {
                    // Bit 7 is the leftmost pixel of the glyph row.
                    const bool set = (bits >> (7 - bit)) & 1;
                    if (!set && !style.with_background) continue;
                    for (int sx = 0; sx < across; ++sx) {
                        const int column = left + bit * across + sx;
                        const auto address = static_cast<uint32_t>(row * layout.pitch + column * layout.bytes_per_pixel);
                        put(layout, address, set ? style.fg : style.bg);
                    }
                }
            }
        }
    }
}

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed.
const DirectLayout* direct_layout(uint8_t mode) {
    for (const ModeLayout& m : LAYOUTS)
        if (m.mode == mode) return &m.layout;
    return nullptr;
}

void put_pixel_direct(uint16_t offset, uint16_t bank, uint8_t byte0, uint8_t byte1, uint8_t byte2,
                      uint16_t bytes) {
    // The bank is selected for every pixel, so callers need not track it; GR09 keeps the last
    // pixel's bank on return.
    gc_write(gr::BANK, static_cast<uint8_t>(bank));
    vram_write(offset, byte0);
    vram_write(static_cast<uint16_t>(offset + 1), byte1);
    if (bytes == 3) vram_write(static_cast<uint16_t>(offset + 2), byte2);
}

void put_pixel_direct32(uint16_t offset, uint16_t bank, uint8_t byte0, uint8_t byte1, uint8_t byte2) {
    gc_write(gr::BANK, static_cast<uint8_t>(bank));
    vram_write(offset, byte0);
    vram_write(static_cast<uint16_t>(offset + 1), byte1);
    vram_write(static_cast<uint16_t>(offset + 2), byte2);
}

// The mode comes from the BIOS data area, so it must have been set in a way that updates that
// byte. The session copies record the layout used; the drawing itself reads the table entry.
bool draw_text_direct(int16_t x, int16_t y, const char* text, const TextStyle& style) {
    const DirectLayout* layout = direct_layout(bios_data_byte(bda::VIDEO_MODE));
    if (layout == nullptr) return false;
    session.text_bytes_per_pixel = layout->bytes_per_pixel;
    session.text_pitch = layout->pitch;
    session.text_bank_units = layout->bank_units;
    draw_text(*layout, put_text_pixel, x, y, text, style);
    return true;
}

// No mode check is made here: the three session fields must have been filled for the current mode
// first, as draw_32bit_screen and draw_mode76_screen do.
void draw_text_direct32(int16_t x, int16_t y, const char* text, const TextStyle& style) {
    const DirectLayout layout{session.text32_bytes_per_pixel, session.text32_pitch, session.text32_bank_units};
    draw_text(layout, put_text_pixel32, x, y, text, style);
}

uint16_t line_pitch() {
    // CR13 = 50h gives 640; the overflow bit adds 256 * 8 to make 2688, and doubling gives 5376.
    // The bit must be added before the doubling. The largest result, 8176, fits in 16 bits.
    uint32_t pitch = crtc_read(cr::OFFSET) * 8u;
    if (crtc_read(cr::ADDRESS_OVERFLOW) & cr::OFFSET_BIT8) pitch += 2048;
    if (seq_read(sr::EXTENDED_PIXEL) & sr::EXTENDED_PIXEL_PITCH_DOUBLE) pitch *= 2;
    return static_cast<uint16_t>(pitch);
}
