/*
 * Draws the 24-bit pictures by writing single bytes into the 64 KB video window and moving that
 * window with the bank register. The stream runs straight through memory and changes bank only in
 * the gap after a line, while the grid is built from fill_rect_24 calls, which work out a linear
 * address per row and may change bank at any byte. Those fills take their colour from
 * session.colour_24, so set_colour has to come first. Both pictures select bank 0 again before
 * their texts.
 */
#include "diag/patterns/truecolor_pictures.h"

#include "diag/patterns/extended_pictures.h"
#include "session/session.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "output/screen_lib.h"
#include "video/vga_registers.h"

namespace {

// 65536 / 2048 is exactly 32, so no line straddles two banks, which is what lets pixel() skip the
// wrap check.
constexpr uint16_t STREAM_LINE_BYTES = 2048;

void white_text(int16_t y, const char* text) { draw_text_direct(0, y, text, WHITE_TEXT); }

// Stream lines: whole pixels inside one bank, the bank stepped by 16 when
// the gap after a line wraps the window offset.
class StreamLines {
public:
    void pixel(uint8_t b0, uint8_t b1, uint8_t b2) {
        vram_write(offset_, b0);
        vram_write(static_cast<uint16_t>(offset_ + 1), b1);
        vram_write(static_cast<uint16_t>(offset_ + 2), b2);
        offset_ = static_cast<uint16_t>(offset_ + 3);
    }
    // Example for 1920-byte lines: the 32nd starts at 63488 and ends at 65408; the gap of 128
    // gives 65536, so the offset returns to 0 and the bank goes from 0 to 16.
    void gap(uint16_t bytes) {
        const uint32_t next = uint32_t{offset_} + bytes;
        offset_ = static_cast<uint16_t>(next);
        if (next > 0xFFFF) {
            bank_ = static_cast<uint8_t>(bank_ + 16);
            gc_write(gr::BANK, bank_);
        }
    }

private:
    uint16_t offset_ = 0;
    uint8_t bank_ = 0;
};

// One line of value v (n values done before it): blue v throughout; red
// rising over black, green rising under full red, then red falling from
// FFh by `step` while i stays at most 255 - n.
void stream_line(StreamLines& out, unsigned v, unsigned n, unsigned step, uint16_t gap) {
    const auto blue = static_cast<uint8_t>(v);
    // The three parts give 256 + 256 + 128 = 640 pixels at step 1 and 128 + 128 + 64 = 320 at step
    // 2. These are the 1920 and 960 bytes from which the caller works out the gap, so the loops
    // and the gap must change together.
    for (unsigned x = 0; x <= 255; x += step) out.pixel(blue, 0x00, static_cast<uint8_t>(x));
    for (unsigned x = 0; x <= 255; x += step) out.pixel(blue, static_cast<uint8_t>(x), 0xFF);
    unsigned red = 0xFF;
    for (unsigned i = 0; i <= 255; i += 2 * step) {
        out.pixel(blue, 0xFF, static_cast<uint8_t>(red));
        // With n = 100 and step 1, red falls for i = 0 to 154, 78 times, and stays at 177 for the
        // rest of the line. At most 128 is ever taken off, so red cannot pass below 0.
        if (i + n <= 255) red -= step;
    }
    out.gap(gap);
}

void set_colour(uint8_t b0, uint8_t b1, uint8_t b2) {
    session.colour_24[0] = b0;
    session.colour_24[1] = b1;
    session.colour_24[2] = b2;
}

}  // namespace

// The grid's texts follow its pitch, so the direct text layouts hold it.
uint16_t grid_pitch(uint16_t mode) {
    if (mode == 0x78 || mode == 0x79 || mode == 0x7E) return direct_layout(static_cast<uint8_t>(mode))->pitch;
    return 3072;
}

void draw_truecolor_stream(uint16_t mode) {
    const bool small = mode == 0x70;
    const unsigned step = small ? 2 : 1;
    const unsigned values = small ? 200 : 256;
    // In mode 71h 256 values make 512 lines, so values 240 to 255 lie below the 480 visible rows.
    const unsigned lines_per_value = small ? 1 : 2;
    const auto gap = static_cast<uint16_t>(STREAM_LINE_BYTES - (small ? 960 : 1920));
    StreamLines out;
    for (unsigned v = 0; v < values; ++v) {
        for (unsigned copy = 0; copy < lines_per_value; ++copy) stream_line(out, v, v, step, gap);
    }
    // After the 200 lines of mode 70h the bank stands at 96, so it has to be put back explicitly.
    gc_write(gr::BANK, 0);
    scr_set_text_position(1, 1);
    if (session.signature_tests == 1) return;
    white_text(0, small ? "320 x 200          " : "640 x 480          ");
    white_text(8, "16M (24-bit) color ");
    white_text(16, small ? "(mode 70H)         " : "(mode 71H)         ");
}

void fill_rect_24(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Without this test x2 = x1 - 2 would turn into an unsigned count of 4294967295 pixels.
    // Nothing is clipped to the screen.
    if (x2 < x1 || y2 < y1) return;
    const uint32_t pitch = grid_pitch(bios_data_byte(bda::VIDEO_MODE));
    const uint32_t pixels = static_cast<uint32_t>(x2 - x1 + 1);
    for (int32_t y = y1; y <= y2; ++y) {
        // With a pitch of 3072, x1 = 10 and y = 100 give 307230: bank 4, offset 45086.
        const auto linear = static_cast<uint32_t>(y * static_cast<int32_t>(pitch) + 3 * x1);
        auto bank = static_cast<uint8_t>(linear >> 16);
        select_bank_64k(bank);
        auto offset = static_cast<uint16_t>(linear);
        for (uint32_t p = 0; p < pixels; ++p) {
            for (const uint8_t byte : session.colour_24) {
                vram_write(offset, byte);
                if (++offset == 0) select_bank_64k(++bank);  // on into the next 64 KB, mid-pixel too
            }
        }
    }
}

void draw_truecolor_grid(uint16_t mode, uint16_t width, uint16_t height) {
    const auto w = static_cast<int16_t>(width), h = static_cast<int16_t>(height);
    set_colour(0x00, 0x00, 0x00);
    fill_rect_24(0, 0, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1));

    set_colour(0xFF, 0xFF, 0xFF);
    for (int16_t y = 0; y < h; y = static_cast<int16_t>(y + 20)) fill_rect_24(0, y, static_cast<int16_t>(w - 1), y);
    // Steps of 20 can miss the last row: at height 600 they end at 580, so row 599 gets its own
    // line. The last column is handled the same way below.
    fill_rect_24(0, static_cast<int16_t>(h - 1), static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1));
    for (int16_t x = 0; x < w; x = static_cast<int16_t>(x + 20)) fill_rect_24(x, 0, x, static_cast<int16_t>(h - 1));
    fill_rect_24(static_cast<int16_t>(w - 1), 0, static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1));

    // Green, red, blue, three times; each bar 21 rows, the next covering
    // its last row, and each step's second column repainted by the next.
    for (int n = 0; n < 9; ++n) {
        // At height 600 the bars start at rows 230, 250 and so on to 390, and the last one ends at
        // 410.
        const auto top = static_cast<int16_t>(h / 2 - 70 + 20 * n);
        for (int16_t x = 0; x < w; ++x) {
            // The cast repeats the ramp every 256 columns, so column 300 has the shade of column
            // 44.
            const auto ramp = static_cast<uint8_t>(x);
            switch (n % 3) {
                case 0: set_colour(0x00, ramp, 0x00); break;
                case 1: set_colour(0x00, 0x00, static_cast<uint8_t>(255 - ramp)); break;
                default: set_colour(ramp, 0x00, 0x00); break;
            }
            fill_rect_24(x, top, static_cast<int16_t>(x + 1), static_cast<int16_t>(top + 20));
        }
    }

    gc_write(gr::BANK, 0);
    scr_set_text_position(1, 1);
    if (session.signature_tests == 1) return;
    const char* title = mode == 0x78 ? "800 x 600(mode 78H)" : mode == 0x79 ? "1024x 768(mode 79H)" : "1152x 864(mode 7EH)";
    white_text(0, title);
    white_text(8, "16M (24-bit) color ");
}

void fill_window_odd() {
    uint16_t offset = 1;
    for (int i = 0; i < 0x7FFE; ++i, offset = static_cast<uint16_t>(offset + 2)) vram_write_word(offset, 0xFFFF);
}
