/*
 * Carries out block transfers in video memory, one line at a time. A start command decodes the
 * registers into job_ and chooses between a timed blit, whose lines are done as the clock passes
 * them, and a streamed one, which advances as the CPU moves bytes. Source bytes are gathered in
 * line_ before being combined with the destination, unless a line can be copied directly. Both
 * ways count in lines_done_ and end in finish().
 */
#include "chip/blt_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

namespace {

// Window offset -> register index; FFh where the window holds no register.
constexpr uint8_t MMIO_MAP[0x24] = {
    0x00, 0x10, 0x12, 0x14, 0x01, 0x11, 0x13, 0x15,  // 00h: colours
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,  // 08h: size, pitches
    0x28, 0x29, 0x2A, 0xFF, 0x2C, 0x2D, 0x2E, 0x2F,  // 10h: addresses
    0x30, 0xFF, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,  // 18h: mode, ROP, transparency
    0x38, 0x39, 0x3A, 0x3B,
};

// Rounds up to a multiple of four, the unit in which streamed lines are padded: 5 becomes 8, and 8
// stays 8.
constexpr uint32_t padded(uint32_t width) { return (width + 3) & ~3u; }

}  // namespace

BltEngine::BltEngine(VideoMemory& memory, const BltFaults& faults, unsigned transparency_bytes)
    : memory_(memory), faults_(faults), transparency_bytes_(transparency_bytes) {}

// Offset 09h gives register 21h. The status offset is tested first because the table does not hold
// it; gaps and offsets past the end give -1.
int BltEngine::mmio_register(uint32_t offset) {
    if (offset == blt::MMIO_STATUS_OFFSET) return blt::STATUS_INDEX;
    if (offset >= sizeof MMIO_MAP || MMIO_MAP[offset] == 0xFF) return -1;
    return MMIO_MAP[offset];
}

bool BltEngine::holds(uint8_t index) {
    if (index == 0x00 || index == 0x01) return true;
    if (index >= 0x10 && index <= 0x15) return true;
    return index >= 0x20 && index <= 0x3B && index != blt::STATUS_INDEX;
}

// Width and height registers hold the size less one, so 0 means one byte or one line, and neither
// can be zero. Width and pitches count bytes, not pixels.
BltEngine::Job BltEngine::decode() const {
    Job j;
    j.width = static_cast<uint32_t>((regs_[0x21] & 0x1F) << 8 | regs_[0x20]) + 1;
    j.height = static_cast<uint32_t>((regs_[0x23] & 0x07) << 8 | regs_[0x22]) + 1;
    j.dst_pitch = static_cast<uint32_t>((regs_[0x25] & 0x1F) << 8 | regs_[0x24]);
    j.src_pitch = static_cast<uint32_t>((regs_[0x27] & 0x1F) << 8 | regs_[0x26]);
    j.dst = static_cast<uint32_t>((regs_[0x2A] & 0x3F) << 16 | regs_[0x29] << 8 | regs_[0x28]);
    j.src = static_cast<uint32_t>((regs_[0x2E] & 0x3F) << 16 | regs_[0x2D] << 8 | regs_[0x2C]);
    j.mode = regs_[0x30];
    j.rop = raster_op(regs_[0x32]);
    j.pixel_bytes = 1 + ((j.mode & blt::PIXEL_WIDTH) >> 4);
    return j;
}

// In decrement mode the base is the last byte of the first line, yet c still counts upwards in
// memory. With width 4 and base 100, c = 0 gives 97 and c = 3 gives 100. Later lines lie at lower
// addresses.
uint32_t BltEngine::at(uint32_t base, uint32_t pitch, uint32_t l, uint32_t c) const {
    if (job_.mode & blt::DECREMENT) return base - l * pitch - (job_.width - 1 - c);
    return base + l * pitch + c;
}

// Read once at the start, so a blit that overwrites its own pattern in memory still draws the
// original one.
void BltEngine::fetch_pattern() {
    // Monochrome: one byte per row; colour: 8 x 8 pixels.
    const uint32_t size = (job_.mode & blt::COLOR_EXPAND) ? 8 : 64 * job_.pixel_bytes;
    for (uint32_t i = 0; i < size; ++i) pattern_[i] = read(job_.src + i);
}

void BltEngine::load_source_line(uint32_t l) {
    const uint32_t w = job_.width, pb = job_.pixel_bytes;
    if (job_.mode & blt::COLOR_EXPAND) {
        const uint8_t bg[4] = {regs_[0x00], regs_[0x10], regs_[0x12], regs_[0x14]};
        const uint8_t fg[4] = {regs_[0x01], regs_[0x11], regs_[0x13], regs_[0x15]};
        const uint32_t mono_line = job_.src + l * job_.src_pitch;
        for (uint32_t c = 0; c < w; ++c) {
            // The mono bit is chosen per pixel, highest bit first, and the colour byte by position
            // within the pixel. With 2-byte pixels, c = 5 is pixel 2: bit 5 of the mono byte,
            // colour byte 1.
            const uint32_t p = c / pb;
            const uint8_t bits = (job_.mode & blt::PATTERN) ? pattern_[l % 8] : read(mono_line + p / 8);
            line_[c] = ((bits >> (7 - p % 8)) & 1) ? fg[c % pb] : bg[c % pb];
        }
    } else if (job_.mode & blt::PATTERN) {
        const uint32_t row = 8 * pb;
        const uint8_t* pattern_row = pattern_ + (l % 8) * row;
        for (uint32_t c = 0; c < w; ++c) line_[c] = pattern_row[c % row];
    } else {
        const uint32_t first = at(job_.src, job_.src_pitch, l, 0);
        // A direct run skips the address lines, so it is allowed only when no address fault is
        // set.
        const uint8_t* run = faults_.address_and == 0xFFFFFFFF && faults_.address_or == 0
                                 ? memory_.linear_run(first, w)
                                 : nullptr;
        if (run != nullptr) {
            std::memcpy(line_.data(), run, w);
        } else {
            for (uint32_t c = 0; c < w; ++c) line_[c] = read(first + c);
        }
    }
}

void BltEngine::write_line(uint32_t l) {
    const uint32_t w = job_.width, pb = job_.pixel_bytes;
    const uint32_t first = at(job_.dst, job_.dst_pitch, l, 0);
    const bool transparent = job_.mode & blt::TRANSPARENT;
    const bool plain_address = faults_.address_and == 0xFFFFFFFF && faults_.address_or == 0;
    // With the fault set, the operation still runs but sees 0 as the destination.
    const bool reads_dest = job_.rop.reads_destination() && !faults_.rop_ignores_dest;
    if (!transparent && plain_address) {
        if (uint8_t* run = memory_.linear_run(first, w)) {
            const RasterOp rop = job_.rop;
            // Comparing truth tables, not register codes, sends any code with the same effect down
            // the plain copy path.
            if (rop.truth == raster_op(0x0D).truth) {
                std::memcpy(run, line_.data(), w);
            } else if (reads_dest) {
                for (uint32_t c = 0; c < w; ++c) run[c] = rop.apply(line_[c], run[c]);
            } else {
                for (uint32_t c = 0; c < w; ++c) run[c] = rop.apply(line_[c], 0);
            }
            return;
        }
    }
    const uint8_t* key = regs_ + 0x34;
    for (uint32_t c = 0; c < w; ++c) {
        if (transparent) {
            // The key is compared with the source before the raster operation. A multi-byte pixel
            // is skipped only if all its bytes match; the bound on w keeps a pixel cut off by the
            // line end from reading past the width.
            bool keyed = true;
            if (pb == 1) {
                keyed = line_[c] == key[c % transparency_bytes_];
            } else {
                const uint32_t pixel = c - c % pb;
                for (uint32_t k = 0; k < pb && pixel + k < w; ++k) keyed = keyed && line_[pixel + k] == key[k];
            }
            if (keyed) continue;
        }
        const uint32_t a = address(first + c);
        const uint8_t d = reads_dest ? memory_.linear_read(a) : 0;
        memory_.linear_write(a, job_.rop.apply(line_[c], d));
    }
}

// Returns false without touching memory when the line needs the general path. The mode must match
// exactly, because any other bit could ask for a pattern, expansion or transparency.
bool BltEngine::copy_line_fast(uint32_t l) {
    // A plain screen-to-screen copy moves the line at once.
    if (job_.mode != 0 && job_.mode != blt::DECREMENT) return false;
    if (job_.rop.truth != raster_op(0x0D).truth) return false;
    if (faults_.address_and != 0xFFFFFFFF || faults_.address_or != 0) return false;
    const uint8_t* src = memory_.linear_run(at(job_.src, job_.src_pitch, l, 0), job_.width);
    uint8_t* dst = memory_.linear_run(at(job_.dst, job_.dst_pitch, l, 0), job_.width);
    if (src == nullptr || dst == nullptr) return false;
    std::memmove(dst, src, job_.width);  // the line buffer makes a line overlap-safe
    return true;
}

// Only whole lines are done: with no setup time and 100 ns a line, 250 ns elapsed means two lines.
// The count is capped at the height, and lines already done are not repeated.
void BltEngine::run_due_lines(uint64_t now_ns) {
    const double elapsed = static_cast<double>(now_ns - start_ns_) - setup_ns_;
    const uint32_t due =
        elapsed < 0 ? 0 : static_cast<uint32_t>(std::min<double>(job_.height, std::floor(elapsed / line_ns_)));
    for (; lines_done_ < due; ++lines_done_) {
        if (copy_line_fast(lines_done_)) continue;
        load_source_line(lines_done_);
        write_line(lines_done_);
    }
    if (lines_done_ >= job_.height) finish();
}

void BltEngine::command(uint8_t value, uint64_t now_ns, double mclk_hz) {
    advance(now_ns);
    if (value & blt::RESET) {
        finish();  // the lines not yet done stay undone
        return;
    }
    // A start during a running blit is ignored, so job_ and the counters cannot change under it.
    if (!(value & blt::START) || active()) return;
    job_ = decode();
    lines_done_ = 0;
    stream_pos_ = 0;
    line_.assign(padded(job_.width), 0);
    if (job_.mode & blt::PATTERN) fetch_pattern();
    // Streamed transfers get no timing: their pace is set by the CPU's accesses.
    if (job_.mode & (blt::SRC_SYSTEM | blt::DST_SYSTEM)) {
        streaming_ = true;
        return;
    }
    // Memory cycles per line: a write per byte, a read of a video-memory
    // source, a read of the destination when the raster operation uses it.
    const bool screen_source = !(job_.mode & (blt::PATTERN | blt::COLOR_EXPAND));
    const uint32_t accesses = 1 + (screen_source ? 1 : 0) + (job_.rop.reads_destination() ? 1 : 0);
    // The division rounds up, so a partly used memory cycle counts as a full one.
    const uint32_t line_cycles =
        (job_.width * accesses + blt::BYTES_PER_MCLK - 1) / blt::BYTES_PER_MCLK + blt::LINE_OVERHEAD_CYCLES;
    const uint32_t pattern_cycles = (job_.mode & blt::PATTERN) ? 64 * job_.pixel_bytes / blt::BYTES_PER_MCLK : 0;
    const double cycle_ns = 1e9 / mclk_hz;
    line_ns_ = line_cycles * cycle_ns;
    setup_ns_ = pattern_cycles * cycle_ns;
    start_ns_ = now_ns;
    total_busy_ns_ += static_cast<uint64_t>(std::ceil(setup_ns_ + line_ns_ * job_.height));
    timed_ = true;
}

// The stuck bit changes only this reading; command() tests active(), so such a board still accepts
// new blits.
uint8_t BltEngine::status(uint64_t now_ns) {
    advance(now_ns);
    return (active() || faults_.busy_stuck) ? blt::BUSY : 0;
}

void BltEngine::cpu_write(uint8_t value) {
    // Padding bytes are counted but dropped: with width 5, bytes 5 to 7 of each line are discarded
    // and the eighth write sends the line to memory.
    if (stream_pos_ < job_.width) line_[stream_pos_] = value;
    if (++stream_pos_ < padded(job_.width)) return;
    write_line(lines_done_);
    stream_pos_ = 0;
    if (++lines_done_ >= job_.height) finish();
}

uint8_t BltEngine::cpu_read() {
    // A line is prepared when its first byte is read, so later memory changes do not reach the
    // rest of that line.
    if (stream_pos_ == 0) {
        // The next line, through the raster operation against a destination of 0.
        load_source_line(lines_done_);
        for (uint32_t c = 0; c < job_.width; ++c) line_[c] = job_.rop.apply(line_[c], 0);
        std::fill(line_.begin() + job_.width, line_.end(), 0);
    }
    const uint8_t value = line_[stream_pos_];
    if (++stream_pos_ >= padded(job_.width)) {
        stream_pos_ = 0;
        if (++lines_done_ >= job_.height) finish();
    }
    return value;
}

}  // namespace sim
