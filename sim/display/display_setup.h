// The display pipeline's view of the registers: everything the renderer
// needs, decoded once per frame from VgaState. This is the one place that
// knows which register bit means what to the monitor, the KT extensions
// included:
//
//   CR1B bit 0, 2, 3  start address bits 16, 17, 18
//   CR1B bit 4, 5     offset bits 8, 9
//   CR1A bit 0        interlaced: the vertical counts are per field, the
//                     picture has twice as many lines
//   SR07 bit 0        extended packed pixels: the sequencer sends one whole
//                     pixel (1-4 bytes, by the hidden PEL register) per dot
//                     from the linear byte address; one character clock is
//                     8 pixels, the address counter counts doublewords
//                     (byte mode: bytes, word mode: words)
//   hidden PEL bits 7-5   0xx: 8-bit DAC index
//                         100: 5-5-5            101: mixed 32K/256
//                         110: 5-6-5            111: 24-bit, or 32-bit
//                                                    when bit 0 is set
//
// The address counter (MA) is wider than the 16 bits of a VGA and wraps at
// the plane size (memory / 4), so the extended modes reach all of memory.
#pragma once

#include <cstdint>

#include "chip/vga_state.h"
#include "display/raw_frame.h"

namespace sim {

// How the sequencer turns the four plane bytes of one character clock into dots.
enum class DotSource : uint8_t {
    Text,        // character, attribute and glyph from planes 0, 1, 2
    Planar,      // one bit per plane per dot (16-colour and 2-colour modes)
    Interleaved, // GR05 bit 5, CGA 4-colour: two bits per dot, planes 0/1 then 2/3
    Nibbles,     // GR05 bit 6: four bits per dot, planes 0 to 3 in turn (256-colour)
    Linear,      // extended packed pixels from the linear byte space
};

// How a value of the address counter becomes a plane offset.
enum class AddressMode : uint8_t { Byte, Word, Doubleword };

struct DisplaySetup {
    DotSource source = DotSource::Text;
    PixelFormat format = PixelFormat::Indexed8;
    int bytes_per_pixel = 1;       // Linear only

    int char_clocks = 0;           // displayed character clocks per line (CR01 + 1)
    int char_width = 8;            // dots per character clock: 8, or 9 in text
    int pixels_per_clock = 8;      // frame pixels per character clock
    int width = 0;                 // frame pixels per line
    int height = 0;                // scan lines
    int dot_width = 1;

    bool screen_off = false;       // SR01 bit 5
    bool palette_video_off = false;  // AR index bit 5 clear: the attribute controller sends overscan

    uint32_t start_address = 0;    // CR0C/CR0D with extension, plus CR08 byte panning
    uint32_t row_offset = 0;       // address counter units per character row (2 x offset)
    AddressMode address_mode = AddressMode::Byte;
    bool word_wrap_ma15 = false;   // CR17 bit 5: word mode puts MA15 into bit 0, else MA13
    int count_by = 1;              // CR17 bit 3 (2) / CR14 bit 5 (4): clocks per address step
    bool ma13_from_row_scan = false;  // CR17 bit 0 clear (CGA odd/even scan lines)
    bool ma14_from_row_scan = false;  // CR17 bit 1 clear
    uint32_t plane_size = 0;       // bytes per plane; addresses wrap here

    int max_scan_line = 0;         // CR09 bits 4-0
    bool double_scan = false;      // CR09 bit 7
    int line_scale = 1;            // 2 when interlaced: each counted line covers two
    int preset_row_scan = 0;       // CR08 bits 4-0
    int line_compare = 0;          // 10 bits, already scaled by line_scale
    int pan_pixels = 0;            // horizontal panning in frame pixels
    bool pan_reset_at_split = false;  // AR10 bit 5

    // Text
    bool line_graphics = false;    // AR10 bit 2: 9th dot repeats dot 8 for C0h-DFh
    bool blink_enabled = false;    // AR10 bit 3
    int underline_row = 31;        // CR14 bits 4-0
    uint32_t font_a = 0, font_b = 0;  // plane 2 offsets of the two character maps
    bool cursor_enabled = false;
    int cursor_start = 0, cursor_end = 0;
    uint32_t cursor_address = 0;   // CR0E/CR0F, in address counter units (skew applied)

    // Attribute controller
    bool eight_bit = false;        // AR10 bit 6: two 4-bit dots make one 8-bit pixel
    uint8_t overscan = 0;          // AR11
    // A 4-bit dot through colour plane enable (AR12), the palette registers
    // and colour select (AR10 bit 7, AR14): the 8-bit DAC index.
    uint8_t colour[16] = {};
    // In 8-bit mode only the low four bits of each palette register reach
    // the pixel: high nibble from the first dot, low nibble from the second.
    uint8_t nibble[16] = {};
};

// Frames larger than this are not real modes but register garbage; the
// renderer clips to it instead of allocating whatever the registers say.
constexpr int MAX_FRAME_WIDTH = 4096;
constexpr int MAX_FRAME_HEIGHT = 4096;

DisplaySetup decode_display(const VgaState& state, uint32_t memory_bytes);

}  // namespace sim
