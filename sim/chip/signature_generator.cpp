/*
 * Turns control register writes into a capture window on the virtual clock, and a finished window
 * into a signature. control_written() latches the bit, source, timing and window at the start;
 * finish() then renders the frame, lays it out as bus bytes and shifts one bit of each into
 * signature_.
 */
#include "chip/signature_generator.h"

#include <cmath>
#include <limits>

#include "chip/signature_stream.h"
#include "raster/renderer.h"

namespace sim {

SignatureGenerator::SignatureGenerator(bool stalled) : stalled_(stalled), signature_(signature_stream::SEED) {}

void SignatureGenerator::control_written(uint8_t control, uint8_t raw, uint64_t now_ns, const DisplayTiming& timing) {
    if (control & CLEAR) {
        running_ = false;
        signature_ = signature_stream::SEED;
        return;
    }
    if (!(control & START)) {
        running_ = false;  // a start bit written 0 stops the capture
        return;
    }
    if (running_) return;  // already capturing: the write changes nothing
    bit_ = (control & BIT_SELECT) >> 2;
    data_generator_ = raw & DATA_GENERATOR;
    timing_ = timing;
    running_ = true;
    if (stalled_ || !timing.running()) {
        end_ns_ = std::numeric_limits<uint64_t>::max();  // no frame ever ends
        return;
    }
    // The generator's frames begin at its first line of each raster frame.
    const double period = timing.frame_period_ns;
    const double offset = signature_stream::first_line_offset_ns(timing);
    const double now = static_cast<double>(now_ns);
    // Rounds up to the first frame start not before now: with period 100, offset 30 and now 50,
    // ceil(0.2) gives 1, so the capture runs from 130 to 230.
    double start = std::ceil((now - offset) / period) * period + offset;
    // Floating-point rounding can leave the start just below now.
    if (start < now) start += period;
    start_ns_ = static_cast<uint64_t>(std::ceil(start));
    end_ns_ = static_cast<uint64_t>(std::ceil(start + period));
}

void SignatureGenerator::finish(const VgaState& state, std::span<const uint8_t> vram, uint32_t memory_bytes) {
    running_ = false;
    DisplayInput input{state, vram, memory_bytes, start_ns_};
    input.frame_period_ns = static_cast<uint64_t>(timing_.frame_period_ns);
    render_frame(input, frame_);
    signature_stream::bus_stream(frame_, timing_, data_generator_, bytes_);
    // Continues from the current signature_, so captures chain until a clear reloads the seed.
    signature_ = signature_stream::shift_bit(signature_, signature_stream::POLYNOMIAL, bytes_, bit_);
}

}  // namespace sim
