// The signature generator of the KT chips from the KT-202 on: it compresses
// one pixel data bit of one whole displayed frame into a 16-bit signature,
// so that a test program can judge a picture without an operator.
//
//   SR18 bit 0     start / busy. A write with bit 0 set (bit 1 clear) starts
//                  a capture when none runs; the bit then reads 1 until the
//                  frame has been captured, when the chip clears it.
//                  Writing it 0 stops a capture.
//   SR18 bit 1     clear: while set, the signature register holds its seed
//                  and nothing is captured.
//   SR18 bits 4-2  the pixel data bit (0-7) fed into the register.
//   SR18 bit 5     write only (reads 0): the capture started by this write
//                  takes the data generator's stream instead of the picture.
//   SR19, SR1A     the signature, low and high byte (read-only).
//
// What it sees: the 8-bit pixel data bus between the attribute controller /
// packed-pixel path and the DAC (before the PEL mask), the raw stream the
// display pipeline emits (sim/raster/renderer.h). Pixels wider than a byte
// cross the bus a byte at a time, low byte first, so the bus runs at
// bytes-per-pixel clocks per dot throughout the frame. The frame is the
// whole raster, h_total x v_total dots: the displayed pixels, the border
// (the overscan colour between display end and blanking start) and zeros
// during blanking, so that the count of clocks is the mode's, not the
// picture's. The capture begins with the first frame that starts after the
// start write and lasts that frame: the busy bit reads 1 for one to two
// frame times on the virtual clock.
//
// Structure: a 16-bit serial signature register (a CRC shift register).
// On each bus clock the selected bit d enters at the top:
//     feedback = bit 15 of R xor d;  R = (R << 1) xor (feedback ? POLYNOMIAL : 0)
// The clear bit loads SEED; a start without clear goes on from the last
// result. Polynomial, seed and the line a frame starts on are the
// parameters fitted to the signatures of the silicon (signature_generator.cpp).
//
// Data generator: instead of the picture, each active bus clock carries the
// low byte of the clock's count from the start of its line; border and
// blanking stay as in the picture. Its signatures depend on the timing only.
//
// The picture is taken as it stands when the captured frame ends (the chip
// settles a capture lazily, at the first access after that moment), which
// is exact as long as nothing is drawn while a capture runs.
#pragma once

#include <cstdint>
#include <span>

#include <vector>

#include "chip/display_timing.h"
#include "raster/vga_state.h"
#include "raster/raw_frame.h"

namespace sim {

class SignatureGenerator {
public:
    static constexpr uint8_t CONTROL_INDEX = 0x18;
    static constexpr uint8_t RESULT_LOW_INDEX = 0x19;
    static constexpr uint8_t RESULT_HIGH_INDEX = 0x1A;
    static constexpr uint8_t START = 0x01;
    static constexpr uint8_t CLEAR = 0x02;
    static constexpr uint8_t BIT_SELECT = 0x1C;
    static constexpr uint8_t DATA_GENERATOR = 0x20;

    // `stalled`: a board whose generator starts but never finishes a frame.
    explicit SignatureGenerator(bool stalled = false);

    // SR18 was written: `control` the value the register now holds, `raw`
    // the byte written (for the write-only data generator bit).
    void control_written(uint8_t control, uint8_t raw, uint64_t now_ns, const DisplayTiming& timing);

    // A capture runs and its frame is over at `now_ns`: finish() is due.
    bool due(uint64_t now_ns) const { return running_ && now_ns >= end_ns_; }
    // Computes the signature of the captured frame from the picture as it
    // stands; the caller then clears the busy bit and latches result().
    void finish(const VgaState& state, std::span<const uint8_t> vram, uint32_t memory_bytes);

    bool running() const { return running_; }
    uint16_t result() const { return signature_; }

private:
    bool stalled_;
    bool running_ = false;
    bool data_generator_ = false;
    int bit_ = 0;
    uint16_t signature_;
    uint64_t start_ns_ = 0, end_ns_ = 0;
    DisplayTiming timing_;
    RawFrame frame_;              // reused from capture to capture
    std::vector<uint8_t> bytes_;  // the bus byte of each clock of the frame
};

}  // namespace sim
