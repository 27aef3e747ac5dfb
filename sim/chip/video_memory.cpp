/*
 * Decodes the sequencer and graphics registers into one struct, d_, and runs CPU accesses and
 * linear byte accesses against the interleaved planes. A CPU access turns its address into a plane
 * offset and plane selection, then works on four planes at once as byte lanes of a 32-bit word.
 * Reads fill the latches that later writes merge with, so the order of accesses matters. d_ must
 * be refreshed after a register change, before the next access.
 */
#include "chip/video_memory.h"

#include <array>
#include <bit>
#include <cstring>

#include "chip/extended_registers.h"

namespace sim {

using namespace ext_regs;

namespace {

constexpr uint8_t OPEN_BUS = 0xFF;

// Rounds 3 MB (300000h) up to 4 MB (400000h), while a power of two stays as it is and 0 gives 1. v
// must not exceed 80000000h: beyond that p shifts out to 0 and the loop never ends.
uint32_t next_power_of_two(uint32_t v) {
    uint32_t p = 1;
    while (p < v) p <<= 1;
    return p;
}

uint8_t rotate_right(uint8_t v, uint8_t n) {
    return n ? static_cast<uint8_t>((v >> n) | (v << (8 - n))) : v;
}

static_assert(std::endian::native == std::endian::little, "plane lanes assume a little-endian host");

// Four byte lanes, plane p in byte p (the order of the interleaved memory).
constexpr std::array<uint32_t, 16> PLANE_LANES = [] {
    std::array<uint32_t, 16> t{};
    for (uint8_t planes = 0; planes < 16; ++planes)
        for (uint8_t p = 0; p < 4; ++p)
            if (planes & (1u << p)) t[planes] |= 0xFFu << (8 * p);
    return t;
}();

// Plane set 5 (planes 0 and 2) gives 00FF00FFh. Only the low four bits count, so callers may pass
// a whole register or data byte.
uint32_t lanes_of(uint8_t planes) { return PLANE_LANES[planes & 0x0F]; }

constexpr uint32_t broadcast(uint8_t v) { return v * 0x01010101u; }

// memcpy keeps the load valid for byte pointers of whatever alignment.
uint32_t load_lanes(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

}  // namespace

// On a 3 MB board linear_mask_ is 3FFFFFh, plane_size_ C0000h and plane_address_mask_ FFFFFh, so
// an address can pass the mask and still lie outside memory. Stuck bits past the end are dropped
// first, which keeps the indexing below in range; the rest are forced at once so that they show
// before the first write.
VideoMemory::VideoMemory(uint32_t bytes, const std::vector<StuckBit>& stuck_bits)
    : memory_(bytes, 0),
      linear_mask_(next_power_of_two(bytes) - 1),
      plane_size_(bytes / 4),
      plane_address_mask_(next_power_of_two(bytes / 4) - 1) {
    for (const StuckBit& s : stuck_bits)
        if (s.index < memory_.size()) stuck_bits_.push_back(s);
    for (const StuckBit& s : stuck_bits_) memory_[s.index] = force_stuck_bits(stuck_bits_, s.index, memory_[s.index]);
}

// Each part reads its own registers, so that a write of one register
// redoes only its part.
void VideoMemory::decode_map_mask(Decoded& d, const VgaState& s) {
    d.map_mask = s.seq[0x02] & 0x0F;
    d.pixel_mask = s.seq[0x02];
}

// Reads d.chain4, which must already be decoded.
void VideoMemory::decode_modes(Decoded& d, const VgaState& s, bool banking) {
    // GR05 bit 2 reaches the write unit only with the extended write modes
    // enabled (GR0B bit 2); modes 6 and 7 do not exist and act as 4 and 5.
    const bool extended_writes = banking && (s.gc[GR_CONFIG] & CONFIG_EXTENDED_WRITES);
    d.write_mode = extended_writes && (s.gc[0x05] & 0x04) ? 4 + (s.gc[0x05] & 0x01) : s.gc[0x05] & 0x03;
    d.read_mode = (s.gc[0x05] >> 3) & 1;
    d.odd_even_read = (s.gc[0x05] & 0x10) && !d.chain4;
}

void VideoMemory::decode_function(Decoded& d, const VgaState& s) {
    d.rotate = s.gc[0x03] & 0x07;
    d.function = (s.gc[0x03] >> 3) & 0x03;
}

void VideoMemory::decode_bit_mask(Decoded& d, const VgaState& s) {
    d.bit_mask = s.gc[0x08];
    d.bit_mask_lanes = broadcast(d.bit_mask);
}

// Combines fields of the other decode steps, so it has to run after them. When direct_write holds,
// the result no longer depends on the latches and the write unit can be skipped.
void VideoMemory::decode_direct(Decoded& d) {
    d.direct_write = d.write_mode == 0 && d.rotate == 0 && d.function == 0 && d.enable_set_reset == 0 &&
                     d.bit_mask == 0xFF;
    d.packed_direct = d.direct_write && d.chain4;
}

// Builds a fresh struct, so without banking the wide, dual-bank and bank fields fall back to their
// defaults: standard addressing from address 0.
void VideoMemory::decode(const VgaState& s, bool banking) {
    Decoded d;
    decode_map_mask(d, s);
    d.chain4 = s.seq[0x04] & 0x08;
    d.odd_even_write = !(s.seq[0x04] & 0x04) && !d.chain4;
    decode_modes(d, s, banking);
    decode_function(d, s);
    d.set_reset = s.gc[0x00] & 0x0F;
    d.enable_set_reset = s.gc[0x01] & 0x0F;
    decode_bit_mask(d, s);
    d.color_compare = s.gc[0x02] & 0x0F;
    d.color_dont_care = s.gc[0x07] & 0x0F;
    d.read_map = s.gc[0x04] & 0x03;
    d.color_compare_lanes = lanes_of(d.color_compare);
    d.color_dont_care_lanes = lanes_of(d.color_dont_care);
    d.set_reset_lanes = lanes_of(d.set_reset);
    d.enable_set_reset_lanes = lanes_of(d.enable_set_reset);
    decode_direct(d);
    if (banking) {
        const uint8_t config = s.gc[GR_CONFIG];
        d.wide = (config & CONFIG_X16_ADDRESSING) ? 16 : (config & CONFIG_X8_ADDRESSING) ? 8 : 0;
        d.wide_latches = config & CONFIG_WIDE_LATCHES;
        // The low colour bytes share GR01 and GR00 with enable set/reset and set/reset: GR11 = 12h
        // and GR01 = 34h give foreground 1234h.
        d.foreground = static_cast<uint16_t>(s.gc[GR_FOREGROUND_HIGH] << 8 | s.gc[0x01]);
        d.background = static_cast<uint16_t>(s.gc[GR_BACKGROUND_HIGH] << 8 | s.gc[0x00]);
        decode_wide(d);
        d.dual_banks = config & CONFIG_DUAL_BANKS;
        d.bank_unit = (config & CONFIG_BANK_16K) ? 16384 : 4096;
        // Bank 3 starts at 12288 in 4 KB units and at 49152 in 16 KB units.
        d.bank[0] = s.gc[GR_BANK] * d.bank_unit;
        d.bank[1] = s.gc[GR_SECOND_BANK] * d.bank_unit;
    }
    d_ = d;
}

void VideoMemory::sequencer_written(const VgaState& s, bool banking, uint8_t index) {
    if (index == 0x02) {
        decode_map_mask(d_, s);
        decode_wide(d_);
    } else if (decodes_sequencer(index)) {
        // SR04 changes chain4, which also feeds odd_even_read and packed_direct, so everything is
        // decoded again.
        decode(s, banking);
    }
}

void VideoMemory::graphics_written(const VgaState& s, bool banking, uint8_t index) {
    switch (index) {
        case 0x03: decode_function(d_, s); break;
        case 0x05: decode_modes(d_, s, banking); break;
        case 0x08: decode_bit_mask(d_, s); break;
        default:
            if (decodes_graphics(index)) decode(s, banking);
            // Skips decode_direct() below: decode() has already run it, or the register does not
            // affect memory access.
            return;
    }
    decode_direct(d_);
}

// In chain-4, address 6 becomes plane offset 1, plane 2; in odd/even, address 7 becomes offset 6,
// planes 1 and 3. The map mask can leave planes empty, which write_at() treats as nothing to
// store.
VideoMemory::Location VideoMemory::write_location(uint32_t address) const {
    Location at;
    if (d_.chain4) {
        at.plane_offset = address >> 2;
        at.planes = static_cast<uint8_t>(d_.map_mask & (1u << (address & 3)));
    } else if (d_.odd_even_write) {
        // Even addresses reach planes 0 and 2, odd ones planes 1 and 3.
        at.plane_offset = address & ~1u;
        at.planes = static_cast<uint8_t>(d_.map_mask & ((address & 1) ? 0x0A : 0x05));
    } else {
        at.plane_offset = address;
        at.planes = d_.map_mask;
    }
    at.plane_offset &= plane_address_mask_;
    // Checked after the wrap: with 3 MB, plane offset C0000h is invalid while 100000h wraps to 0.
    at.valid = at.plane_offset < plane_size_;
    return at;
}

// Here planes holds a plane number, not a mask as in write_location(). Chain-4 ignores the read
// map; odd/even keeps only its bit 1, so read map 2 and address 7 read plane 3 at offset 6.
VideoMemory::Location VideoMemory::read_location(uint32_t address) const {
    Location at;
    if (d_.chain4) {
        at.plane_offset = address >> 2;
        at.planes = static_cast<uint8_t>(address & 3);
    } else if (d_.odd_even_read) {
        at.plane_offset = address & ~1u;
        at.planes = static_cast<uint8_t>((d_.read_map & 2) | (address & 1));
    } else {
        at.plane_offset = address;
        at.planes = d_.read_map;
    }
    at.plane_offset &= plane_address_mask_;
    at.valid = at.plane_offset < plane_size_;
    return at;
}

uint32_t VideoMemory::write_unit(uint8_t value, uint32_t latch) const {
    // Lane p is the byte of plane p (little-endian, as the planes lie in memory).
    if (d_.write_mode >= 4) return expand_unit(value, latch);
    const uint32_t rotated = broadcast(rotate_right(value, d_.rotate));
    uint32_t source;
    uint32_t mask = d_.bit_mask_lanes;
    switch (d_.write_mode) {
        // Returns before the function and bit mask stages, so neither affects a latch copy.
        case 1: return latch;
        case 2: source = lanes_of(value & 0x0F); break;
        case 3:
            // In write mode 3 the rotated byte only narrows the bit mask; the colour comes from
            // set/reset.
            mask &= rotated;
            source = d_.set_reset_lanes;
            break;
        default:
            source = (rotated & ~d_.enable_set_reset_lanes) | (d_.set_reset_lanes & d_.enable_set_reset_lanes);
            break;
    }
    uint32_t alu;
    switch (d_.function) {
        case 1: alu = source & latch; break;
        case 2: alu = source | latch; break;
        case 3: alu = source ^ latch; break;
        default: alu = source; break;
    }
    // Mask bits that are 0 keep the latch: source F0h, latch AAh and mask 0Fh give A0h.
    return (alu & mask) | (latch & ~mask);
}

// Write modes 4 and 5 with standard addressing: the byte's bits are the
// eight pixels of the planar byte; plane p takes bit p of the foreground
// colour for each 1 and, in write mode 5, of the background for each 0.
// The bit mask (GR08) protects pixels as in the other modes.
uint32_t VideoMemory::expand_unit(uint8_t value, uint32_t latch) const {
    // The rotate count and logical function play no part here. With value 80h and foreground 5 in
    // mode 4, only bit 7 changes: set in planes 0 and 2, cleared in planes 1 and 3.
    const uint32_t ones = broadcast(value);
    const uint32_t fg = lanes_of(static_cast<uint8_t>(d_.foreground & 0x0F));
    const uint32_t bg = lanes_of(static_cast<uint8_t>(d_.background & 0x0F));
    uint32_t mask = d_.bit_mask_lanes;
    uint32_t source = (ones & fg) | (~ones & bg);
    if (d_.write_mode == 4) {
        mask &= ones;
        source = fg;
    }
    return (source & mask) | (latch & ~mask);
}

// Merges with what memory holds, not with the latches, so disabled planes keep their bytes.
// plane_offset must be below plane_size_.
void VideoMemory::store_planes(uint32_t plane_offset, uint8_t planes, uint32_t lanes) {
    uint8_t* at = &memory_[plane_offset * 4];
    const uint32_t enabled = lanes_of(planes);
    const uint32_t merged = (load_lanes(at) & ~enabled) | (lanes & enabled);
    std::memcpy(at, &merged, 4);
    if (stuck_bits_.empty()) return;
    for (uint8_t p = 0; p < 4; ++p) at[p] = force_stuck_bits(stuck_bits_, plane_offset * 4 + p, at[p]);
}

void VideoMemory::write_at(uint32_t address, uint8_t value) {
    if (d_.wide) {
        write_wide(address, value);
        return;
    }
    const Location at = write_location(address);
    if (!at.valid || !at.planes) return;
    store_planes(at.plane_offset, at.planes, d_.direct_write ? broadcast(value) : write_unit(value, load_lanes(latch_)));
}

uint8_t VideoMemory::read_result(const Location& at, const uint8_t* planes) const {
    if (d_.read_mode == 0) return planes[at.planes];
    // Colour compare: a 1 for each pixel whose cared-for planes match.
    uint32_t differ = (load_lanes(planes) ^ d_.color_compare_lanes) & d_.color_dont_care_lanes;
    differ |= differ >> 16;
    differ |= differ >> 8;
    return static_cast<uint8_t>(~differ);
}

uint8_t VideoMemory::read(uint32_t window_offset) {
    if (d_.wide) return read_wide(cpu_address(window_offset), true);
    const Location at = read_location(cpu_address(window_offset));
    // An access outside installed memory leaves the latches as they were.
    if (!at.valid) return OPEN_BUS;
    std::memcpy(latch_, &memory_[at.plane_offset * 4], 4);
    return read_result(at, latch_);
}

uint8_t VideoMemory::peek(uint32_t window_offset) const {
    if (d_.wide) return peek_wide(cpu_address(window_offset));
    const Location at = read_location(cpu_address(window_offset));
    if (!at.valid) return OPEN_BUS;
    return read_result(at, &memory_[at.plane_offset * 4]);
}

// Byte address n is plane n & 3 at plane offset n >> 2, the layout chain-4 uses. The CPU's banks
// and write modes do not apply.
uint8_t VideoMemory::linear_read(uint32_t address) const {
    address &= linear_mask_;
    return address < memory_.size() ? memory_[address] : OPEN_BUS;
}

void VideoMemory::linear_write(uint32_t address, uint8_t value) {
    address &= linear_mask_;
    if (address >= memory_.size()) return;
    memory_[address] = stuck_bits_.empty() ? value : force_stuck_bits(stuck_bits_, address, value);
}

uint8_t* VideoMemory::linear_run(uint32_t address, uint32_t length) {
    // The caller writes through the pointer without force_stuck_bits(), so a single stuck bit
    // anywhere in memory rules out all runs.
    if (!stuck_bits_.empty() || address > linear_mask_) return nullptr;
    // Testing length first keeps the unsigned subtraction from wrapping below zero.
    if (length > memory_.size() || address > memory_.size() - length) return nullptr;
    return &memory_[address];
}

}  // namespace sim
