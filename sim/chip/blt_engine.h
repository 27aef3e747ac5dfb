// The BitBLT engine of the KT chips of family 5 and up: a block mover over
// video memory, programmed through graphics controller registers.
//
//   GR00/GR10/GR12/GR14   background colour bytes 0-3 (colour expansion, 0 bits)
//   GR01/GR11/GR13/GR15   foreground colour bytes 0-3 (1 bits)
//   GR20-21  width in bytes - 1        GR22-23  height in lines - 1
//   GR24-25  destination pitch         GR26-27  source pitch
//   GR28-2A  destination address       GR2C-2E  source address
//   GR30     mode: 01h decrement, 02h destination is the CPU, 04h source is
//            the CPU, 08h transparency, 30h pixel width (00h 8, 10h 16,
//            20h 24, 30h 32 bits), 40h 8x8 pattern source, 80h colour expansion
//   GR31     write: bit 1 start, bit 2 reset; read: bit 0 busy
//   GR32     raster operation (blt_rops.h)
//   GR34-37  transparency colour bytes 0-3
//
// A transfer works line by line. The engine reads a whole source line
// into its line buffer before it writes that line, so a rectangle may
// overlap itself sideways; lines run top to bottom, or with decrement
// bottom to top from addresses naming the last byte of the rectangle, so
// a copy downwards over its own source needs decrement, as on silicon.
//
// Sources: video memory; the 8x8 pattern at the source address (8 rows of
// 8 pixels at the pixel width, fetched once at the start; the pattern row
// is the line number mod 8); with colour expansion, monochrome data (bit 7
// the leftmost pixel): one byte per pattern row, or from video memory at
// the source address and pitch. System memory through the CPU: with 04h
// the CPU writes the source into the A000h window, line after line, each
// line padded to a multiple of 4 bytes (the padding is dropped); with 02h
// the CPU reads the result there in the same layout (padding reads 0, and
// the raster operation sees a destination of 0).
//
// Transparency: a source pixel equal to the transparency colour leaves the
// destination alone. At 8 bits each byte is compared with the colour byte
// of its column: GR34 and GR35 alternate, or GR34-GR37 in turn on the
// chips that have GR36/GR37 (the program writes them equal to GR34/GR35),
// so a 16-bit colour keys a 16-bit screen; wider pixels compare all their
// bytes with GR34 onwards.
//
// Timing, from the memory clock: the engine moves 32 bits per MCLK cycle
// and a destination byte takes a write, a read of a video-memory source and
// a read of the destination when the raster operation uses it; each line
// adds LINE_OVERHEAD_CYCLES (page changes), a pattern its fetch. A line is
// done once its time has passed; GR31 reads busy until the last one is.
// Transfers with the CPU on one side run at the CPU's pace instead: busy
// until the last byte has been written or read. Reset ends a transfer where
// it stands. A start while a transfer runs is ignored. This is an
// approximation of silicon (no FIFO or refresh is modelled) that keeps the
// figures a program polls for in proportion.
#pragma once

#include <cstdint>
#include <vector>

#include "chip/blt_rops.h"
#include "chip/register_faults.h"
#include "chip/video_memory.h"

namespace sim {

namespace blt {
constexpr uint8_t STATUS_INDEX = 0x31;
constexpr uint8_t START = 0x02;
constexpr uint8_t RESET = 0x04;
constexpr uint8_t BUSY = 0x01;
constexpr uint8_t DECREMENT = 0x01;
constexpr uint8_t DST_SYSTEM = 0x02;
constexpr uint8_t SRC_SYSTEM = 0x04;
constexpr uint8_t TRANSPARENT = 0x08;
constexpr uint8_t PIXEL_WIDTH = 0x30;
constexpr uint8_t PATTERN = 0x40;
constexpr uint8_t COLOR_EXPAND = 0x80;
constexpr uint32_t LINE_OVERHEAD_CYCLES = 4;
constexpr uint32_t BYTES_PER_MCLK = 4;
// The memory-mapped window: B800h:0000h-0023h and B800h:0040h (GR31).
constexpr uint32_t MMIO_BASE = 0xB8000;
constexpr uint16_t MMIO_STATUS_OFFSET = 0x40;
}  // namespace blt

class BltEngine {
public:
    // `transparency_bytes`: 2 (GR34/GR35) or 4 (GR34-GR37).
    BltEngine(VideoMemory& memory, const BltFaults& faults, unsigned transparency_bytes);

    // The register index at an offset of the memory-mapped window, or -1.
    static int mmio_register(uint32_t offset);
    // Whether the engine takes the writes of this graphics controller index
    // (GR31 is the command register, see command()).
    static bool holds(uint8_t index);

    void write_register(uint8_t index, uint8_t value) { regs_[index & 0x3F] = value; }
    // GR31 write / read at virtual time `now_ns`; `mclk_hz` sets the pace.
    void command(uint8_t value, uint64_t now_ns, double mclk_hz);
    uint8_t status(uint64_t now_ns);
    // Completes the lines whose time has come; call before any access that
    // could see video memory.
    void advance(uint64_t now_ns) {
        if (timed_ && lines_done_ < job_.height) run_due_lines(now_ns);
    }

    // A transfer with the CPU on one side is waiting for its data.
    bool takes_cpu_writes() const { return streaming_ && (job_.mode & blt::SRC_SYSTEM); }
    bool gives_cpu_reads() const { return streaming_ && !(job_.mode & blt::SRC_SYSTEM); }
    void cpu_write(uint8_t value);
    uint8_t cpu_read();

    // Sum of the silicon time of every timed transfer started, in ns.
    uint64_t total_busy_ns() const { return total_busy_ns_; }
    bool active() const { return timed_ || streaming_; }

private:
    struct Job {
        uint32_t width = 0, height = 0, dst_pitch = 0, src_pitch = 0, dst = 0, src = 0;
        uint8_t mode = 0;
        RasterOp rop{};
        unsigned pixel_bytes = 1;
    };

    Job decode() const;
    uint32_t address(uint32_t a) const { return (a & faults_.address_and) | faults_.address_or; }
    uint8_t read(uint32_t a) const { return memory_.linear_read(address(a)); }
    // Address of column c of line l, destination or source.
    uint32_t at(uint32_t base, uint32_t pitch, uint32_t l, uint32_t c) const;
    void fetch_pattern();
    void load_source_line(uint32_t l);
    void write_line(uint32_t l);
    bool copy_line_fast(uint32_t l);
    void run_due_lines(uint64_t now_ns);
    void finish() { timed_ = streaming_ = false; }

    VideoMemory& memory_;
    const BltFaults& faults_;
    unsigned transparency_bytes_;
    uint8_t regs_[0x40] = {};
    Job job_;
    bool timed_ = false;      // a screen-side transfer is running on the clock
    bool streaming_ = false;  // a transfer waits for the CPU
    uint32_t lines_done_ = 0;
    uint64_t start_ns_ = 0;
    double line_ns_ = 0, setup_ns_ = 0;
    uint64_t total_busy_ns_ = 0;
    uint8_t pattern_[256] = {};
    std::vector<uint8_t> line_;       // source line buffer
    uint32_t stream_pos_ = 0;         // byte of the current line the CPU is at
};

}  // namespace sim
