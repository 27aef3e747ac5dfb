// Function 12h (alternate select; BL >= 80h is the maker's extension) and
// function 1Ah (display combination).
#include "platform/bios_data_area.h"
#include "bios/mode_table.h"
#include "bios/video_bios.h"

namespace sim {


namespace {
constexpr uint8_t SUPPORTED = 0x12;  // AL after a subfunction this BIOS has
constexpr uint8_t DCC_COLOR_VGA = 0x08, DCC_MONO_VGA = 0x07, DCC_MDA = 0x01;
}  // namespace

void VideoBios::config_function(REGS& r) {
    if (r.bl() >= 0x80) {
        maker_function(r);
        return;
    }
    auto set_flag = [this](uint8_t flag, bool on) {
        const uint8_t flags = bda_byte(bda::linear(bda::VGA_FLAGS));
        set_bda_byte(bda::linear(bda::VGA_FLAGS), static_cast<uint8_t>(on ? flags | flag : flags & ~flag));
    };
    switch (r.bl()) {
        case 0x10: {  // configuration: BH colour/mono, BL memory (3 = 256 KB or more)
            const bios::ModeInfo* mode = current_mode();
            r.set_bh(mode != nullptr && mode->mono ? 1 : 0);
            r.set_bl(0x03);
            r.set_ch(0x00);
            r.set_cl(bda_byte(bda::linear(bda::SWITCHES)) & 0x0F);
            return;
        }
        case 0x30: {  // scan lines of the next text mode set: AL 0 = 200, 1 = 350, 2 = 400
            static constexpr uint8_t LINES[3] = {bda::FLAG_LINES_200, bda::FLAG_LINES_350, bda::FLAG_LINES_400};
            if (r.al() > 2) {
                r.set_al(0);
                return;
            }
            const uint8_t flags = bda_byte(bda::linear(bda::VGA_FLAGS)) & static_cast<uint8_t>(~bda::FLAG_LINES_MASK);
            set_bda_byte(bda::linear(bda::VGA_FLAGS), flags | LINES[r.al()]);
            r.set_al(SUPPORTED);
            return;
        }
        case 0x31:  // default palette loading at mode sets: AL 0 on, 1 off
            set_flag(bda::FLAG_NO_PALETTE_LOAD, r.al() == 1);
            r.set_al(SUPPORTED);
            return;
        case 0x33:  // grey-scale summing: AL 0 on, 1 off
            set_flag(bda::FLAG_GRAY_SUMMING, r.al() == 0);
            r.set_al(SUPPORTED);
            return;
        case 0x34:  // cursor emulation: accepted, the cursor shape is always taken as given
            r.set_al(SUPPORTED);
            return;
        case 0x36: {  // display refresh: AL 0 on, 1 off (SR01 bit 5)
            const uint8_t clocking = read_indexed(0x3C4, 0x01);
            write_indexed(0x3C4, 0x01, static_cast<uint8_t>(r.al() == 1 ? clocking | 0x20 : clocking & ~0x20));
            r.set_al(SUPPORTED);
            return;
        }
        default:
            return;
    }
}

void VideoBios::display_combination(REGS& r) {
    if (r.al() > 1) return;
    if (r.al() == 0) {
        const bios::ModeInfo* mode = current_mode();
        r.set_bl(mode != nullptr && mode->mono ? DCC_MONO_VGA : DCC_COLOR_VGA);
        r.set_bh(board_.mono_adapter ? DCC_MDA : 0x00);
    }
    r.set_al(0x1A);
}

}  // namespace sim
