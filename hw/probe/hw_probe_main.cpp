// kalvix-hw-probe: a smoke test of the raw-hardware platform on its own.
// It reads the start-up mode, asks the board's BIOS for it, writes and
// reads a register, sets mode 13h, touches the video window, prints
// through the BIOS teletype, restores the start-up mode and measures the
// frame rate seen on the input status register.
// "kalvix_hw_probe --hold MODE" instead sets MODE (hex) and waits there
// until a signal ends it, which the platform's safety net must answer by
// restoring the start-up mode. Each step
// prints one "probe:" line; the status is 0 when every step held.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hw_session.h"
#include "platform/bios_data_area.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    std::printf("probe: %s %s\n", what, ok ? "ok" : "FAILED");
    if (!ok) ++failures;
}

int probe(Platform& p) {
    const uint8_t bda_mode = p.peek_byte(bda::SEGMENT, bda::VIDEO_MODE);
    REGS r;
    r.ax = 0x0F00;
    p.bios_video(r);
    std::printf("probe: start-up mode %02Xh (BIOS data), %02Xh (int 10h AH=0Fh), %u columns\n", bda_mode,
                r.al(), r.ah());
    check((r.al() & 0x7F) == bda_mode, "start-up mode agrees");
    std::printf("probe: video BIOS segment %04Xh (vector 6Dh)\n", p.peek_word(0, 0x1B6));

    p.port_out(0x3CE, 0x08);
    const uint8_t saved = p.port_in(0x3CF);
    p.port_out_word(0x3CE, 0x5508);
    p.port_out(0x3CE, 0x08);
    const uint8_t got = p.port_in(0x3CF);
    p.port_out_word(0x3CE, static_cast<uint16_t>(saved << 8 | 0x08));
    check(got == 0x55, "GR08 write 55h read back");

    r = REGS{};
    r.ax = 0x0013;
    p.bios_video(r);
    check(p.peek_byte(bda::SEGMENT, bda::VIDEO_MODE) == 0x13, "mode 13h set");
    p.poke_byte(0xA000, 0x1234, 0x5A);
    check(p.peek_byte(0xA000, 0x1234) == 0x5A, "video window write and read");

    r = REGS{};
    r.ax = bda_mode;
    p.bios_video(r);
    check(p.peek_byte(bda::SEGMENT, bda::VIDEO_MODE) == bda_mode, "start-up mode restored");
    const char* text = "probe: teletype\n";
    p.console_write(text, std::strlen(text));
    check(p.peek_byte(0xB800, 0) == 'p' || bda_mode == 7, "teletype reached the text buffer");
    // Vertical retrace starts seen on 3DAh bit 3 within 500 ms of the host
    // clock: a board (or an emulator) with real timing shows its frame rate.
    const uint32_t start = p.time_ms();
    unsigned starts = 0;
    bool in_retrace = (p.port_in(0x3DA) & 0x08) != 0;
    while (p.time_ms() - start < 500) {
        const bool now = (p.port_in(0x3DA) & 0x08) != 0;
        if (now && !in_retrace) ++starts;
        in_retrace = now;
    }
    std::printf("probe: vertical retrace %u Hz\n", starts * 2);
    const uint16_t block = p.alloc_conventional(20480);
    check(block != 0, "conventional memory block");
    std::printf("probe: %s\n", failures == 0 ? "PASSED" : "FAILED");
    return failures == 0 ? 0 : 1;
}

int hold(Platform& p, uint8_t mode) {
    REGS r;
    r.ax = mode;
    p.bios_video(r);
    std::printf("probe: holding mode %02Xh\n", p.peek_byte(bda::SEGMENT, bda::VIDEO_MODE));
    std::fflush(stdout);
    for (;;) p.key_pending();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        const auto mode = static_cast<uint8_t>(std::strtoul(argv[2], nullptr, 16));
        return hw::run_on_hardware(hw::HwOptions{}, [mode](Platform& p) { return hold(p, mode); });
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: kalvix_hw_probe [--hold MODE]\n");
        return 2;
    }
    return hw::run_on_hardware(hw::HwOptions{}, probe);
}
