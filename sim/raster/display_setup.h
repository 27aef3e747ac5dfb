// The display pipeline's view of the registers: everything the renderer
// needs, decoded once per frame from VgaState. This is the one place that
// knows which register bit means what to the monitor, the KT extensions
// included (as the video BIOS programs them, sim/chip/extended_registers.h):
//
//   SR07 bit 0        packed pixels: the sequencer sends one whole pixel
//                     (1-4 bytes, by the hidden PEL register) per dot from
//                     the linear byte address; 8 pixels per character clock
//   SR07 bit 3        line pitch doubled
//   CR1A bit 1        bit 10 of blanking and retrace start only: display
//                     end has ten bits (1024 lines, the most of any mode)
//   CR1B bits 3-0     start address bits 19-16
//   CR1B bit 4        offset bit 8
//   CR19 bit 0        interlaced scan: the counts are those of the whole
//                     frame, so the picture is the same
//   hidden PEL        the DAC's pixel format (any mode):
//                     bits 7-6 not 11b: 8-bit palette index
//                     11b with bit 3: 8-bit direct, bit 0 clear grey ramp,
//                                     bit 0 set 3-3-2 RGB
//                     11b, bit 3 clear, bits 2-0: 0 mixed 32K/256, 1 5-6-5,
//                                     2-4 5-5-5, 5 24-bit, 6-7 32-bit
//                     The 16- to 32-bit formats need packed pixels to be
//                     fed; with planar or chained data the DAC sees bytes
//                     and is taken to use its palette.
//
// The address counter (MA) is wider than the 16 bits of a VGA and wraps at
// the plane size (memory / 4), so the extended modes reach all of memory.
#pragma once

#include <cstdint>

#include "raster/vga_state.h"
#include "raster/raw_frame.h"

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
    int line_repeat = 1;           // scan lines showing the same memory line (graphics)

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
    int preset_row_scan = 0;       // CR08 bits 4-0
    int line_compare = 0;          // 10 bits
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

// `latches`: the start address, row scan and panning the raster took
// (nullptr: the live registers).
DisplaySetup decode_display(const VgaState& state, uint32_t memory_bytes, const DisplayLatches* latches = nullptr);

}  // namespace sim
