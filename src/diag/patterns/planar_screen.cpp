// The 16-colour planar picture: four column bands of four quarters each,
// every byte written in write mode 2 through a bit mask, so that the
// latches and the mask logic shape the lines the operator sees.
#include <cstdint>

#include "diag/patterns/extended_pictures.h"
#include "output/console.h"
#include "platform/platform.h"
#include "video/vga_registers.h"

namespace {


struct PlanarPicture {
    uint8_t mode;
    uint16_t rows_per_quarter;  // R
    uint16_t band_bytes;        // B; the pitch is 4B
    const char* size_line;
    const char* mode_line;
};

constexpr PlanarPicture PICTURES[] = {
    {0x58, 150, 25, "800 x 600, 16 color\n", "(Mode 58H)\n"},
    {0x5D, 192, 32, "1024 x 768, 16 color\n", "(Mode 5DH)\n"},
    {0x6A, 150, 25, "800 x 600, 16 color\n", "(Mode 6AH)\n"},
    {0x6C, 256, 40, "1280 x 1024, 16 color\n", "(Mode 6CH)\n"},
};

// How one quarter of a band writes its rows: the colour and mask of row r.
enum class MaskWalk : uint8_t { Fixed, Right, Left };

struct Quarter {
    uint8_t colour;
    uint8_t colour_b;   // rows 2 and 3 of every four take this colour
    uint8_t mask;
    MaskWalk walk;
    int16_t first_row;  // rows from the quarter's usual start (-1: one row higher)
    int16_t row_cut;    // rows fewer than R
};

constexpr uint8_t NONE = 0xFF;  // colour_b: the colour does not change by row

constexpr Quarter BANDS[4][4] = {
    {{0, NONE, 0xFF, MaskWalk::Fixed, 0, 0}, {1, NONE, 0xFF, MaskWalk::Fixed, 0, 0},
     {4, NONE, 0xFF, MaskWalk::Fixed, 0, 0}, {15, NONE, 0xFF, MaskWalk::Fixed, 0, 0}},
    {{5, NONE, 0x88, MaskWalk::Right, 0, 0}, {2, NONE, 0x88, MaskWalk::Right, 0, 0},
     {14, NONE, 0x88, MaskWalk::Right, 0, 0}, {3, NONE, 0x88, MaskWalk::Right, 0, 0}},
    {{8, NONE, 0xCC, MaskWalk::Fixed, 0, 0}, {11, 0, 0xFF, MaskWalk::Fixed, 0, 0},
     {6, NONE, 0xCC, MaskWalk::Fixed, 0, 1}, {10, 0, 0xFF, MaskWalk::Fixed, -1, 0}},
    {{7, NONE, 0x11, MaskWalk::Left, 0, 0}, {12, NONE, 0x11, MaskWalk::Left, 0, 0},
     {9, NONE, 0x11, MaskWalk::Left, 0, 0}, {13, NONE, 0x11, MaskWalk::Left, 0, 0}},
};

// 88h, 44h, 22h, 11h, 88h, ... and 11h, 22h, 44h, 88h, 11h, ...
uint8_t mask_of_row(const Quarter& q, int r) {
    switch (q.walk) {
        case MaskWalk::Right: return static_cast<uint8_t>(0x88 >> (r % 4));
        case MaskWalk::Left: return static_cast<uint8_t>(0x11 << (r % 4));
        default: return q.mask;
    }
}

uint8_t colour_of_row(const Quarter& q, int r) {
    if (q.colour_b == NONE) return q.colour;
    return (r % 4) < 2 ? q.colour : q.colour_b;
}

// GR09 as the linear address of the byte needs it (planar window bank in
// 64 KB steps: 10h, then 20h); mode 58h fits the window and never banks.
class PlanarBank {
public:
    explicit PlanarBank(bool banked) : banked_(banked) {}
    void reset() {
        if (!banked_) return;
        bank_ = 0;
        gc_write(gr::BANK, 0);
    }
    uint16_t window_offset(uint32_t linear) {
        const uint8_t wanted = linear >= 0x20000 ? 0x20 : linear >= 0x10000 ? 0x10 : 0x00;
        if (banked_ && wanted > bank_) {
            bank_ = wanted;
            gc_write(gr::BANK, bank_);
        }
        return static_cast<uint16_t>(linear & 0xFFFF);
    }

private:
    bool banked_;
    uint8_t bank_ = 0;
};

void draw_bands(const PlanarPicture& pic) {
    const uint32_t pitch = 4u * pic.band_bytes;
    PlanarBank bank(pic.mode != 0x58);
    for (int band = 0; band < 4; ++band) {
        bank.reset();
        for (int quarter = 0; quarter < 4; ++quarter) {
            const Quarter& q = BANDS[band][quarter];
            const int first = quarter * pic.rows_per_quarter + q.first_row;
            const int rows = pic.rows_per_quarter - q.row_cut;
            for (int r = 0; r < rows; ++r) {
                const uint32_t row_start = static_cast<uint32_t>(first + r) * pitch + band * pic.band_bytes;
                const uint8_t colour = colour_of_row(q, r);
                const uint8_t mask = mask_of_row(q, r);
                for (uint32_t i = 0; i < pic.band_bytes; ++i) {
                    write_planar_masked(colour, mask, bank.window_offset(row_start + i));
                }
            }
        }
    }
}

}  // namespace

void write_planar_masked(uint8_t colour, uint8_t mask, uint16_t offset) {
    gc_write(gr::BIT_MASK, mask);
    (void)vram_read(offset);  // loads the latches
    vram_write(offset, colour);
    gc_write(gr::BIT_MASK, 0xFF);
}

void draw_16color_screen(uint16_t mode) {
    const PlanarPicture* pic = nullptr;
    for (const PlanarPicture& p : PICTURES) {
        if (p.mode == mode) pic = &p;
    }
    if (pic == nullptr) return;
    gc_write(gr::MODE, gr::WRITE_MODE_2);
    draw_bands(*pic);
    gc_write(gr::MODE, 0x00);
    if (pic->mode != 0x58) gc_write(gr::BANK, 0);
    console_text(pic->size_line);
    console_text(pic->mode_line);
}
