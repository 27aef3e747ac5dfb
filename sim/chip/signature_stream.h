// The arithmetic of the signature generator (signature_generator.h), apart
// from its register interface: the pixel data bus of one frame, clock by
// clock, and the serial signature register run over one bit of it.
#pragma once

#include <cstdint>
#include <vector>

#include "chip/display_timing.h"
#include "raster/raw_frame.h"

namespace sim::signature_stream {

// The generator's fitted parameters (see signature_stream.cpp).
extern const uint16_t POLYNOMIAL;  // x^16 + the terms of these bits
extern const uint16_t SEED;        // what the clear bit loads

// The raster line a captured frame begins on (counted from the first
// displayed line), and its time after the start of the raster frame.
uint32_t first_line(const DisplayTiming& timing);
double first_line_offset_ns(const DisplayTiming& timing);

// The byte on the pixel data bus at every clock of one frame, from the
// generator's first line on: bytes-per-pixel clocks per dot, h_total dots
// per line, v_total lines. Displayed dots carry the frame's pixels (or,
// with `data_generator`, the low byte of the clock's count in its line),
// the border the overscan colour, blanking 0.
void bus_stream(const RawFrame& frame, const DisplayTiming& timing, bool data_generator, std::vector<uint8_t>& out);

// The signature register from `seed` after one clock per byte of `bytes`,
// with bit `bit` of each byte as the data.
uint16_t shift_bit(uint16_t seed, uint16_t polynomial, const std::vector<uint8_t>& bytes, int bit);

}  // namespace sim::signature_stream
