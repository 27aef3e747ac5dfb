// Function 10h: palette registers and the DAC.
#include "platform/bios_data_area.h"
#include "bios/default_palettes.h"
#include "bios/video_bios.h"

namespace sim {


// AL picks the subfunction, and an AL value without a case leaves the registers unchanged. The
// grey-summing flag is read once per call and acts through store_dac, so it affects 10h and 12h,
// while 1Bh sums whatever the flag says.
void VideoBios::palette_function(REGS& r) {
    const uint32_t table = linear_address(r.es, r.dx);
    const bool summing = (bda_byte(bda::linear(bda::VGA_FLAGS)) & bda::FLAG_GRAY_SUMMING) != 0;
    auto store_dac = [&](uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
        // The DAC holds 6 bits per component, so the masks keep gray_sum's input in 0-63. Its
        // weights add up to 100, so the result stays in that range too: pure red 63 gives (30 x 63
        // + 50) / 100 = 19.
        bios::DacColor c{static_cast<uint8_t>(red & 0x3F), static_cast<uint8_t>(green & 0x3F),
                         static_cast<uint8_t>(blue & 0x3F)};
        if (summing) c = bios::gray_sum(c);
        write_dac(index, c.red, c.green, c.blue);
    };
    switch (r.al()) {
        case 0x00:  // palette register BL = BH
            if (r.bl() <= 0x14) write_attr(r.bl(), r.bh());
            break;
        case 0x01:  // overscan colour
            write_attr(0x11, r.bh());
            break;
        case 0x02:  // 16 palette registers and the overscan colour from ES:DX
            for (uint8_t i = 0; i < 16; ++i) write_attr(i, bus_.mem_read(table + i));
            write_attr(0x11, bus_.mem_read(table + 16));
            break;
        case 0x03: {  // BL = 0: bright backgrounds, 1: blinking
            const uint8_t mode = read_attr(0x10);
            // Bit 3 alone changes; the other mode bits must survive. With 0Ch in the register, BL
            // = 0 writes 04h.
            write_attr(0x10, static_cast<uint8_t>(r.bl() ? mode | 0x08 : mode & ~0x08));
            break;
        }
        case 0x07:
            if (r.bl() <= 0x14) r.set_bh(read_attr(r.bl()));
            break;
        case 0x08:
            r.set_bh(read_attr(0x11));
            break;
        case 0x09:
            for (uint8_t i = 0; i < 16; ++i) bus_.mem_write(table + i, read_attr(i));
            bus_.mem_write(table + 16, read_attr(0x11));
            break;
        case 0x10:  // DAC register BX = DH red, CH green, CL blue
            store_dac(r.bl(), r.dh(), r.ch(), r.cl());
            break;
        case 0x12:  // CX DAC registers from BX on, 3 bytes each at ES:DX
            // The run is cut at register 255 instead of wrapping to 0: BX = 250 with CX = 10
            // stores 250-255, and BX of 256 or more stores nothing.
            for (unsigned i = 0; i < r.cx && r.bx + i < 256; ++i) {
                const uint32_t at = table + 3 * i;
                store_dac(static_cast<uint8_t>(r.bx + i), bus_.mem_read(at), bus_.mem_read(at + 1),
                          bus_.mem_read(at + 2));
            }
            break;
        case 0x15:
            bus_.io_write(0x3C7, r.bl());
            r.set_dh(bus_.io_read(0x3C9));
            r.set_ch(bus_.io_read(0x3C9));
            r.set_cl(bus_.io_read(0x3C9));
            break;
        case 0x17:
            bus_.io_write(0x3C7, r.bl());
            // i counts bytes, so i / 3 is the register offset. The DAC steps its read index after
            // every third read, which is why 3C7h is written once.
            for (unsigned i = 0; i < 3u * r.cx && r.bx + i / 3 < 256; ++i) bus_.mem_write(table + i, bus_.io_read(0x3C9));
            break;
        case 0x18:
            bus_.io_write(0x3C6, r.bl());
            break;
        case 0x19:
            r.set_bl(bus_.io_read(0x3C6));
            break;
        case 0x1B:  // sum CX DAC registers from BX on to grey
            for (unsigned i = 0; i < r.cx && r.bx + i < 256; ++i) {
                const auto index = static_cast<uint8_t>(r.bx + i);
                // The read index is set on each pass, so the reads do not depend on where
                // write_dac leaves the DAC's index.
                bus_.io_write(0x3C7, index);
                bios::DacColor c;
                c.red = bus_.io_read(0x3C9);
                c.green = bus_.io_read(0x3C9);
                c.blue = bus_.io_read(0x3C9);
                c = bios::gray_sum(c);
                write_dac(index, c.red, c.green, c.blue);
            }
            break;
        default:
            break;
    }
}

}  // namespace sim
