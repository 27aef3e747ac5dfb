// The 16-bit picture: one stream of pixels from the start of video memory,
// every colour word in turn, each repeated a few times (some low bytes nine
// times as often, to mark the steps), then the ramp lines of mode 65h or
// the mixed palette lines of modes 66h and 67h, then the mode's texts.
#include <cstdint>

#include "diag/patterns/extended_pictures.h"
#include "session/session.h"
#include "output/console.h"
#include "platform/platform.h"
#include "output/screen_lib.h"
#include "video/vga_registers.h"

namespace {


enum class Added : uint8_t { None, RampLines, MixedLines };

struct HicolorPicture {
    uint8_t mode;
    uint8_t highest_high;     // last high byte of the main part
    uint8_t high_step;
    uint16_t repeat;
    bool marked_repeat;       // the marked low bytes take 9 x repeat
    uint8_t bank_step;        // GR09 units per 64 KB of stream
    Added added;
    uint16_t mixed_lines;
    uint16_t mixed_length;    // pixels per mixed line
};

constexpr HicolorPicture PICTURES[] = {
    {0x64, 0xFF, 1, 5, false, 16, Added::None, 0, 0},
    {0x65, 0xFF, 1, 5, true, 16, Added::RampLines, 0, 0},
    {0x66, 0x7F, 1, 5, false, 16, Added::MixedLines, 2 * 127, 640},
    {0x67, 0x7F, 1, 5, true, 16, Added::MixedLines, 360, 800},
    {0x6F, 0xFF, 2, 2, true, 16, Added::None, 0, 0},
    {0x74, 0xFF, 1, 12, false, 4, Added::None, 0, 0},
    {0x7D, 0xFF, 1, 12, false, 4, Added::None, 0, 0},
};

constexpr uint8_t MARKED_LOW_BYTES[] = {0x1F, 0x3F, 0x5F, 0x7F, 0x9F, 0xAF, 0xCF, 0xEF};

bool marked(uint8_t low) {
    for (uint8_t m : MARKED_LOW_BYTES) {
        if (m == low) return true;
    }
    return false;
}

// Pixels go out as words at even window offsets; after the word that ends
// at offset FFFFh the bank goes up by its step and the stream goes on at 0.
class PixelStream {
public:
    explicit PixelStream(uint8_t bank_step) : step_(bank_step) {}
    void put(uint16_t pixel, uint32_t count = 1) {
        for (uint32_t i = 0; i < count; ++i) {
            vram_write_word(offset_, pixel);
            offset_ = static_cast<uint16_t>(offset_ + 2);
            if (offset_ == 0) {
                bank_ = static_cast<uint8_t>(bank_ + step_);
                gc_write(gr::BANK, bank_);
            }
        }
    }

private:
    uint8_t step_;
    uint8_t bank_ = 0;
    uint16_t offset_ = 0;
};

// One ramp line of mode 65h: 80 black pixels, five ramps of 32 steps of 4
// pixels each, 80 black pixels (800 pixels).
void put_ramp_line(PixelStream& stream) {
    stream.put(0x0000, 80);
    for (int ramp = 0; ramp < 5; ++ramp) {
        for (unsigned k = 0; k < 32; ++k) {
            unsigned value = 0;
            switch (ramp) {
                case 0: value = k; break;                                   // blue
                case 1: value = 32 * k + (31 - k); break;                   // blue to green
                case 2: value = 2048 * k + 32 * (31 - k); break;            // green to red
                case 3: {                                                   // red to white
                    const unsigned g = k < 31 ? 2 * (k + 1) : 62;
                    const unsigned b = k < 31 ? k + 1 : 31;
                    value = 0xF800 + 32 * g + b;
                    break;
                }
                default: value = 2048 * (31 - k) + 32 * (63 - 2 * k) + (31 - k); break;  // white to black
            }
            stream.put(static_cast<uint16_t>(value), 4);
        }
    }
    stream.put(0x0000, 80);
}

struct ModeTexts {
    uint8_t mode;
    int16_t height;   // font and line spacing
    const char* lines[3];
};

constexpr ModeTexts TEXTS[] = {
    {0x64, 16, {"640 x 480 ", "64K color ", "(mode 64H)"}},
    {0x65, 16, {"800 x 600 ", "64K color ", "(mode 65H)"}},
    {0x66, 16, {"640 x 480     ", "32K/256 Mixed ", "(mode 66H)    "}},
    {0x67, 16, {"800 x 600     ", "32K/256 Mixed ", "(mode 67H)    "}},
    {0x74, 16, {"1024 x 768 ", "64K color  ", "(mode 74H) "}},
    {0x6F, 8, {"320 x 200 ", "64K color ", "(mode 6FH)"}},
};

void draw_mode_texts(uint8_t mode) {
    if (mode == 0x7D) {  // printed through the console instead
        console_text("1152 x 864 \n");
        console_text("64K color  \n");
        console_text("(mode 7DH) \n\n");
        return;
    }
    // White; in the mixed modes 7FFFh, a 5-5-5 colour (bit 15 clear).
    const bool mixed = mode == 0x66 || mode == 0x67;
    const uint8_t green_byte = mixed ? 0x7F : 0xFF;
    for (const ModeTexts& t : TEXTS) {
        if (t.mode != mode) continue;
        TextStyle style;
        style.fg[1] = green_byte;
        style.height = t.height;
        for (int i = 0; i < 3; ++i) draw_text_direct(0, static_cast<int16_t>(i * t.height), t.lines[i], style);
    }
}

}  // namespace

void draw_hicolor_screen(uint16_t mode) {
    const HicolorPicture* pic = nullptr;
    for (const HicolorPicture& p : PICTURES) {
        if (p.mode == mode) pic = &p;
    }
    if (pic == nullptr) return;
    PixelStream stream(pic->bank_step);
    for (unsigned high = 0; high <= pic->highest_high; high += pic->high_step) {
        for (unsigned low = 0; low < 256; ++low) {
            const uint32_t times = pic->marked_repeat && marked(static_cast<uint8_t>(low)) ? 9u * pic->repeat
                                                                                           : pic->repeat;
            stream.put(static_cast<uint16_t>(high << 8 | low), times);
        }
    }
    if (pic->added == Added::RampLines) {
        for (int line = 0; line < 91; ++line) put_ramp_line(stream);
    } else if (pic->added == Added::MixedLines) {
        for (unsigned line = 0; line < pic->mixed_lines; ++line) {
            for (unsigned x = 0; x < pic->mixed_length; ++x) stream.put(static_cast<uint16_t>(0x8000 + (x % 256)));
        }
    }
    gc_write(gr::BANK, 0);
    scr_set_text_position(1, 1);
    if (session.signature_tests != 1) draw_mode_texts(pic->mode);
}
