// The counting picture of modes 71h to 76h: pixel (x, y) holds x and y in
// its first two bytes, so every row and column of the screen is told apart.
// It follows the linear address byte by byte, pixel and gap bytes alike,
// with the window bank stepped by the unit GR0B gives whenever the window
// offset passes FFFFh, and lays rows out with the pitch the CRTC holds.
#include <cstdint>

#include "diag/patterns/extended_pictures.h"
#include "session/session.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {


struct CountingMode {
    uint8_t mode;
    uint16_t width, height;
    uint16_t bytes_per_pixel;
};

constexpr CountingMode MODES[] = {
    {0x71, 640, 480, 3},  {0x72, 800, 600, 4},   {0x73, 1024, 768, 4},
    {0x74, 1024, 768, 2}, {0x75, 1280, 1024, 2}, {0x76, 640, 480, 4},
};

const CountingMode* find_counting_mode(uint16_t mode) {
    for (const CountingMode& m : MODES) {
        if (m.mode == mode) return &m;
    }
    return nullptr;
}

// The text writer of this picture takes its layout from here.
void set_text32_layout(uint16_t bytes_per_pixel, uint16_t pitch, uint16_t bank_units) {
    session.text32_bytes_per_pixel = bytes_per_pixel;
    session.text32_pitch = pitch;
    session.text32_bank_units = bank_units;
}

// Bytes to the window at the running linear address.
class LinearWriter {
public:
    explicit LinearWriter(uint16_t unit) : unit_(unit) { gc_write(gr::BANK, 0); }
    void put(uint8_t value) {
        vram_write(offset_, value);
        advance(1);
    }
    void skip(uint32_t bytes) { advance(bytes); }

private:
    void advance(uint32_t bytes) {
        for (uint32_t left = bytes; left > 0;) {
            const uint32_t room = 0x10000u - offset_;
            if (left < room) {
                offset_ = static_cast<uint16_t>(offset_ + left);
                return;
            }
            left -= room;
            offset_ = 0;
            bank_ = static_cast<uint8_t>(bank_ + unit_);
            gc_write(gr::BANK, bank_);
        }
    }

    uint16_t unit_;
    uint8_t bank_ = 0;
    uint16_t offset_ = 0;
};

// Byte 2 of rows 256 to 511 is FFh, of every other row 00h.
uint8_t row_band(uint16_t y) { return (y >= 256 && y < 512) ? 0xFF : 0x00; }

void fill_counting(uint16_t width, uint16_t height, uint16_t bytes_per_pixel, uint16_t pitch, uint16_t unit) {
    const uint32_t row_bytes = uint32_t{width} * bytes_per_pixel;
    const uint32_t gap = bytes_per_pixel == 2 || pitch < row_bytes ? 0 : pitch - row_bytes;
    LinearWriter out(unit);
    for (uint16_t y = 0; y < height; ++y) {
        for (uint16_t x = 0; x < width; ++x) {
            out.put(static_cast<uint8_t>(x));
            out.put(static_cast<uint8_t>(y));
            if (bytes_per_pixel >= 3) out.put(row_band(y));
            if (bytes_per_pixel == 4) out.put(0x00);
        }
        out.skip(gap);
    }
}

struct CountingTexts {
    uint8_t mode;
    int16_t height;
    const char* lines[3];
};

constexpr CountingTexts TEXTS[] = {
    {0x72, 16, {"800 x 600          ", "16M (32-bit) color ", "(mode 72H)         "}},
    {0x73, 16, {"1024 x 768         ", "16M (32-bit) color ", "(mode 73H)         "}},
    {0x75, 16, {"1280 x 1024 ", "64K color   ", "(mode 75H)  "}},
    {0x76, 8, {"640 x 480          ", "16M (32-bit) color ", "(mode 76H)         "}},
};

void white_text32(int16_t y, const char* text) {
    draw_text_direct32(0, y, text, WHITE_TEXT);
}

}  // namespace

void draw_32bit_screen(uint16_t mode) {
    const CountingMode* m = find_counting_mode(mode);
    if (m == nullptr) return;
    const uint16_t unit = bank_steps_per_64k();
    const uint16_t pitch = line_pitch();
    set_text32_layout(m->bytes_per_pixel, pitch, unit);
    fill_counting(m->width, m->height, m->bytes_per_pixel, pitch, unit);
    gc_write(gr::BANK, 0);
    // The texts are part of the picture, also during a signature pass.
    for (const CountingTexts& t : TEXTS) {
        if (t.mode != mode) continue;
        TextStyle style;
        style.height = t.height;
        for (int i = 0; i < 3; ++i) draw_text_direct32(0, static_cast<int16_t>(i * t.height), t.lines[i], style);
    }
}

void fill_32bit_half() {
    const uint16_t unit = bank_steps_per_64k();
    const uint16_t pitch = line_pitch();
    set_text32_layout(4, pitch, unit);
    fill_counting(640, 240, 4, pitch, unit);
    gc_write(gr::BANK, 0);
}

void draw_mode76_screen(uint16_t mode) {
    set_text32_layout(4, line_pitch(), bank_steps_per_64k());
    if (mode == 0x76) {
        white_text32(0, "640 x 480          ");
        white_text32(8, "16M  color ");
        white_text32(16, "(mode 76H)         ");
    } else if (mode == 0x78) {
        white_text32(24, "NO DISPLAY PATTERN ");
    }
}
