/*
 * Builds the simulated PC for one test and turns its state into values a test can compare. The
 * constructor runs start-up first, then empties the call log and attaches the hooks, so calls and
 * snapshots belong to the screen under test. Each operator wait copies mode, memory, registers and
 * DAC into a snapshot, and the pixel readers work on that copy, not on the live chip.
 */
#include "patterns/pattern_board.h"

#include <cstdio>
#include <cstring>

#include "common/start_up_session.h"
#include "session/session.h"
#include "chip/kt_chip.h"

// Keeps the order of the log and skips other int 10h calls, so neighbours in the result need not
// have been neighbouring calls.
std::vector<std::string> BiosCallLog::timing_and_mode_calls() const {
    std::vector<std::string> out;
    char text[40];
    for (const REGS& r : calls) {
        if (r.ah() == 0x00) {
            std::snprintf(text, sizeof text, "mode %02X", r.al());
        } else if (r.ah() == 0x12 && r.bl() == 0xA4) {
            if (r.al() == 1 || r.al() == 2) {
                std::snprintf(text, sizeof text, "A4 al=%02X bh=%02X", r.al(), r.bh());
            } else if (r.al() == 3) {
                std::snprintf(text, sizeof text, "A4 al=03 ch=%02X", r.ch());
            } else {
                std::snprintf(text, sizeof text, "A4 al=%02X", r.al());
            }
        } else if (r.ah() == 0x12 && (r.bl() == 0xA2 || r.bl() == 0xA3 || r.bl() == 0xAF)) {
            std::snprintf(text, sizeof text, "%02X al=%02X", r.bl(), r.al());
        } else {
            continue;
        }
        out.emplace_back(text);
    }
    return out;
}

namespace {

SimulatedPcOptions pc_options(const PatternBoardOptions& o) {
    SimulatedPcOptions pc;
    pc.model = o.model;
    pc.memory_kb = o.memory_kb;
    pc.mono_adapter = o.mono_adapter;
    pc.keys = o.keys;
    return pc;
}

}  // namespace

PatternBoard::PatternBoard(const PatternBoardOptions& options)
    : pc_(pc_options(options)), log_(pc_.platform()) {
    start_up_session();
    session.script_delay = options.timed_waits ? 1 : 0;
    log_.calls.clear();
    // The hooks hold this, so a board has to stay at the address where it was built; a copied or
    // moved one would still call into the old object.
    log_.at_wait = [this] { take_snapshot(); };
    if (options.snapshot_mode_sets) {
        log_.before_call = [this](const REGS& r) {
            if (r.ah() == 0x00) take_snapshot();
        };
    }
}

void PatternBoard::take_snapshot() {
    const sim::KtChip& chip = pc_.machine().chip();
    WaitSnapshot shot;
    shot.mode = static_cast<uint8_t>(pc_.platform().peek_byte(0x40, 0x49));
    shot.vram.assign(chip.vram().begin(), chip.vram().end());
    const uint32_t base = shot.mode == 0x07 ? 0xB0000 : 0xB8000;
    for (uint32_t i = 0; i < 0x8000; ++i) shot.text.push_back(chip.peek_memory(base + i));
    shot.cursor_location = static_cast<uint16_t>(chip.state().crtc[0x0E] << 8 | chip.state().crtc[0x0F]);
    shot.start_address = static_cast<uint16_t>(chip.state().crtc[0x0C] << 8 | chip.state().crtc[0x0D]);
    shot.hidden_pel = chip.state().hidden_pel;
    shot.sr01 = chip.state().seq[0x01];
    std::memcpy(shot.dac, chip.state().dac, sizeof shot.dac);
    snapshots_.push_back(std::move(shot));
}

int WaitSnapshot::planar_pixel(int x, int y, int bytes_per_line) const {
    // The four plane bytes of an address lie side by side: x 171, y 10 is address 821, so bytes
    // 3284 to 3287, bit 10h.
    const size_t offset = static_cast<size_t>(y) * bytes_per_line + x / 8;
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane)
        if (vram[offset * 4 + plane] & (0x80 >> (x % 8))) colour |= 1 << plane;
    return colour;
}

int WaitSnapshot::cga_pixel(int x, int y, int bits_per_pixel) const {
    const int per_byte = 8 / bits_per_pixel;
    // Odd lines lie 2000h above the even ones, 80 bytes to a line: with 2 bits per pixel, x 81, y
    // 0 is byte 20, shift 4.
    const size_t offset = (y & 1) * 0x2000 + (y >> 1) * 80 + x / per_byte;
    const int shift = 8 - bits_per_pixel * (x % per_byte + 1);
    return (text[offset] >> shift) & ((1 << bits_per_pixel) - 1);
}
