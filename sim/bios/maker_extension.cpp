// The maker's extension of function 12h (BL = 80h and up).
//
//   80h  AL = chip ID code
//   81h  AX = BIOS version word (AH major, AL minor)
//   85h  AL = video memory in 64 KB units
//   9Ah  monitor type: AX bits 4-2 = the monitor class now selected (A2h);
//        AL bit 5 = a 640x480 or 800x600 rate is set through A4h/AFh,
//        AL bit 6 = a 1024x768 or larger one is; CL bits 2-0 = the 800x600
//        A4h code (BH + 1), bits 6-4 = the 1024x768 code (BH bits 7-4 + 1),
//        bit 7 = a 1280x1024/1152x864 rate is set. AH = 0.
//   A0h  AH = 1 when mode AL can be set on this chip with this memory, else 0
//   A2h, A3h, A4h, AFh  monitor timing selection (timing_select.h) for the
//        next mode set; A4h and AFh also move a current extended graphics
//        mode to the rate they select. AL = 12h
//   A7h  AL bit 0 = the board's A7h feature bit
#include "chip/extended_registers.h"
#include "bios/mode_table.h"
#include "bios/timing_select.h"
#include "bios/video_bios.h"

namespace sim {

namespace ts = bios::timing_select;

void VideoBios::maker_function(REGS& r) {
    auto scratch = [this] {
        unlock();
        ts::Scratch s;
        s.sr09 = read_indexed(0x3C4, ext_regs::SR_SCRATCH_0);
        s.sr0a = read_indexed(0x3C4, ext_regs::SR_SCRATCH_1);
        return s;
    };
    auto store = [this, &r](ts::Scratch s) {
        write_indexed(0x3C4, ext_regs::SR_SCRATCH_0, s.sr09);
        write_indexed(0x3C4, ext_regs::SR_SCRATCH_1, s.sr0a);
        r.set_al(0x12);
    };
    switch (r.bl()) {
        case 0x80: r.set_al(board_.chip_id); return;
        case 0x81: r.ax = board_.bios_version; return;
        case 0x85: r.set_al(static_cast<uint8_t>(board_.memory_kb / 64)); return;
        case 0x9A: {
            const ts::Scratch s = scratch();
            const uint8_t vga = s.sr09 & ts::VGA_MASK, svga = s.sr0a & ts::SVGA_MASK;
            const uint8_t xga = (s.sr0a & ts::XGA_MASK) >> ts::XGA_SHIFT, large = s.sr0a & ts::LARGE_MASK;
            uint16_t ax = static_cast<uint16_t>((s.sr09 & ts::CLASS_MASK) << 2);
            if (vga || svga) ax |= 0x20;
            if (xga || large) ax |= 0x40;
            r.ax = ax;
            r.set_cl(static_cast<uint8_t>(svga | xga << 4 | (large ? 0x80 : 0)));
            return;
        }
        case 0xA0: r.set_ah(bios::mode_supported(board_, r.al()) ? 1 : 0); return;
        case 0xA2: store(ts::select_class(scratch(), r.al())); return;
        case 0xA3: store(ts::select_option(scratch(), r.al())); return;
        case 0xA4:
            store(ts::select_refresh(scratch(), r.al(), r.bh(), r.ch()));
            retime_current_mode();
            return;
        case 0xAF:
            store(ts::select_vga_rate(scratch(), r.al()));
            retime_current_mode();
            return;
        case 0xA7: r.set_al(board_.ext_a7_bit ? 1 : 0); return;
        default: return;
    }
}

}  // namespace sim
