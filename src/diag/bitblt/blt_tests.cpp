/*
 * Runs the single-picture engine tests, each of which draws a source, has the engine copy it
 * elsewhere and leaves the result on the screen for judging. Tests that need system memory first
 * turn away unsuitable chips and a missing buffer, before any graphics mode is set. The others go
 * straight to blt_begin and skip their drawing when it fails, yet still reach the common ending.
 * Engine addresses are linear byte offsets, so a line number times the pitch gives the start of a
 * line, while CPU access goes through a banked window and depends on the selected bank.
 */
#include "diag/bitblt/blt_tests.h"

#include <initializer_list>

#include "diag/bitblt/blt_driver.h"
#include "diag/bitblt/blt_frame.h"
#include "diag/bitblt/blt_pictures.h"
#include "diag/patterns/extended_pictures.h"
#include "session/session.h"
#include "output/console.h"
#include "output/screen_lib.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "video/alerts.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t MODE_5F = 0x5F, MODE_64 = 0x64, MODE_71 = 0x71, MODE_76 = 0x76;
constexpr uint16_t FAMILY_BIT_KT207 = 0x20;

// Addresses at pitch 640: (256, 0), (0, 256), (256, 256).
constexpr uint32_t BOX_DESTINATIONS[4] = {0, 256, 163840, 164096};

void extended_write_modes(uint8_t value) { gc_write(gr::CONFIG, value); }

// The refusal of a test the chip cannot run, in text mode 3.
void refuse(const char* text) {
    // The refusing test has not entered its graphics mode yet, so only the text mode is set here
    // before the message.
    set_bios_mode(3);
    console_text(text);
    mark_screen_not_available();
    blt_end_test();
}

void print_system_texts() {
    blt_text_at(25, 1, "ALL FOUR PATTERNS ABOVE WERE BITBLT FROM SYSTEM MEMORY.");
    blt_text_at(27, 1, "BITBLT, SYSTEM TO SCREEN. (Mode 5Fh)\n");
    console_printf("System Segment = %Xh\n\n", system_buffer_segment());
}

// The four boxes from system memory; a key during a wait resets the engine
// and ends the transfers.
void system_boxes(uint32_t width, uint32_t height, uint16_t words) {
    // The first box lands at the top left, where verify_box later looks for it.
    for (uint32_t dst : BOX_DESTINATIONS) {
        blt_transfer(width, height, 640, 0, dst, BLT_SRC_SYSTEM, ROP_COPY);
        // The CPU has to supply the data once the transfer has started. The word count covers the
        // whole box: 160 x 120 bytes are 9600 words.
        blt_host_write(system_buffer_segment(), words);
        if (blt_wait_host_done()) break;
    }
}

}  // namespace

void blt_test_screen_to_screen() {
    if (blt_begin(MODE_5F)) {
        fill_box(3, 0);
        for (uint32_t dst : {256u, 163840u, 164096u}) blt_transfer(160, 120, 640, 0, dst, 0x00, ROP_COPY);
        blt_text_at(9, 8, "SOURCE");
        blt_text_at(27, 1, "BITBLT, SCREEN TO SCREEN. (Mode 5Fh)\n");
    }
    blt_end_test();
}

// Copies a box onto a place that partly covers it, 80 columns right and 80 lines down. The source
// spans (1, 1) to (160, 120) and the target (81, 81) to (240, 200). Working from the last byte
// backwards reads the shared part before it is overwritten; going forwards would destroy source
// bytes still to be copied.
void blt_test_overlap() {
    if (blt_begin(MODE_5F)) {
        fill_box(3, 0);
        // Both addresses name the last byte: (160, 120) and (240, 200).
        blt_transfer(160, 120, 640, 76960, 128240, BLT_DECREMENT, ROP_COPY);
        blt_text_at(27, 1, "BITBLT, SCREEN TO SCREEN WITH OVERLAP\n");
        console_text("(Decremented Direction). (Mode 5Fh)\n\n");
    }
    blt_end_test();
}

void blt_test_large_5f() {
    if (blt_begin(MODE_5F)) {
        fill_box(1, 0);
        // 153600 is 240 x 640, so the copy starts on the line right below the source.
        blt_transfer(640, 240, 640, 0, 153600, 0x00, ROP_COPY);
    }
    blt_end_large_test(MODE_5F);
}

void blt_test_large_64() {
    if (blt_begin(MODE_64)) {
        fill_ramp_16();
        blt_transfer(1280, 240, 1280, 0, 327680, 0x00, ROP_COPY);
    }
    blt_end_large_test(MODE_64);
}

void blt_test_large_71() {
    if (blt_begin(MODE_71)) {
        fill_spectrum_24(128);
        blt_transfer(2048, 240, 2048, 0, 524288, 0x00, ROP_COPY);
    }
    blt_end_large_test(MODE_71);
}

void blt_test_full_screen() {
    if (session.memory_code < 2) {
        blt_enter_mode(3, 0);
        beep_error();
        console_text("Not enough memory to do a full screen bitblt.");
    } else if (blt_begin(MODE_5F)) {
        fill_box(0, 0);
        // 307200 is 640 x 480, the first byte after the visible picture. Copying there, clearing
        // the screen and copying back means that what is finally seen has passed through both
        // transfers.
        blt_transfer(640, 480, 640, 0, 307200, 0x00, ROP_COPY);
        clear_screen();
        blt_transfer(640, 480, 640, 307200, 0, 0x00, ROP_COPY);
    }
    blt_end_test();
}

void blt_test_offscreen() {
    if (blt_begin(MODE_5F)) {
        fill_box(3, 0);
        blt_transfer(160, 120, 640, 0, 524288, 0x00, ROP_COPY);
        blt_transfer(160, 120, 640, 524288, 163840, 0x00, ROP_COPY);
        blt_text_at(25, 1, "BITBLT FROM OFF-SCREEN.");
        blt_text_at(27, 1, "BITBLT, SCREEN TO OFF-SCREEN TO SCREEN. (Mode 5Fh)\n");
    }
    blt_end_test();
}

void blt_test_system_9x4() {
    if (session.is_30x) return refuse("System to Screen (9x4 box) BitBlt Test not available for KT-30X family\n");
    if (blt_system_buffer_missing("System to Screen (9x4 box) BitBlt Test")) return;
    if (blt_begin(MODE_5F)) {
        // Tests that move data through system memory bracket the transfer with this call and
        // blt_sr08_restore, so a new exit between the two must restore as well.
        blt_sr08_clear();
        // The loop fills 101 bytes, more than the 48 that the 24 words of each box take up.
        for (uint16_t i = 0; i <= 100; ++i) poke_byte(system_buffer_segment(), i, 0x0F);
        print_system_texts();
        system_boxes(9, 4, 24);  // four lines of 12 bytes
        blt_sr08_restore();
    }
    blt_end_test();
}

void blt_test_system_160x120() {
    if (session.is_30x) return refuse("System to Screen (160x120 box) BitBlt Test not available for KT-30X family\n");
    if (blt_system_buffer_missing("System to Screen (160x120 box) BitBlt Test")) return;
    if (blt_begin(MODE_5F)) {
        blt_sr08_clear();
        fill_system_buffer(3);
        print_system_texts();
        system_boxes(160, 120, 9600);
        blt_sr08_restore();
        // Compares the first box on the screen with the buffer it came from. On a mismatch it
        // leaves text mode set, and blt_end_test supplies the wait its prompt asks for.
        verify_box(3);
    }
    blt_end_test();
}

void blt_test_pattern_8() {
    if (blt_begin(MODE_5F)) {
        // The text starts at column 11 to leave the start of the line to the pattern, whose 64
        // bytes lie at offset 0.
        blt_text_at(1, 11, "<----- SOURCE, PATTERN COPY, 8-BIT. (Mode 5Fh)");
        write_pattern_8();
        select_bank(0);
        blt_transfer(640, 240, 640, 0, 163840, BLT_PATTERN, ROP_COPY);
    }
    blt_end_test();
}

void blt_test_pattern_16() {
    if (blt_begin(MODE_64)) {
        write_pattern_16();
        select_bank(0);
        blt_transfer(1280, 240, 1280, 0, 327680, BLT_PATTERN, ROP_COPY);
    }
    blt_end_test();
}

void blt_test_screen_to_system() {
    if (session.is_30x) return refuse("Screen to System (160x120 box) BitBlt Test not available for KT-30X family\n");
    if (session.family_bit == FAMILY_BIT_KT207)
        return refuse("Screen to System (160x120 box) BitBlt Test not available for KT-207 chip\n");
    if (blt_system_buffer_missing("Screen to System (160x120 box) BitBlt Test")) return;
    if (blt_begin(MODE_5F)) {
        blt_sr08_clear();
        blt_text_at(9, 8, "SOURCE");
        blt_text_at(27, 1, "SCREEN TO SYSTEM. (Mode 5Fh)\n");
        console_printf("System Segment = %Xh\n\n", system_buffer_segment());
        select_bank(0);
        fill_box(3, 0);
        // The fill covers 120 x 640 = 76800 bytes of address space and so ends in the second
        // window. verify_box starts reading at offset 0 without choosing a bank, so bank 0 has to
        // be selected again.
        select_bank(0);
        blt_transfer(160, 120, 640, 0, 0, BLT_DST_SYSTEM, ROP_COPY);
        // The buffer receives 9600 words, the 19200 bytes of the box with its lines packed. The
        // read must follow the start of the transfer, and the comparison must follow the read.
        blt_host_read(system_buffer_segment(), 9600);
        blt_wait_host_done();
        blt_sr08_restore();
        verify_box(3);
    }
    blt_end_test();
}

void blt_test_raster_op() {
    if (blt_begin(MODE_5F)) {
        fill_box(3, 0);
        blt_text_at(9, 8, "SOURCE");
        blt_text_at(25, 1, "SOURCE BITBLT OVER A BLACK BACKGROUND.");
        for (int i = 0; i < ROP_TABLE_SIZE; ++i) {
            scr_set_text_position(27, 1);
            console_printf("RASTER OP = %Xh  \n", ROP_TABLE[i]);
            console_text("Press Esc key to return to main menu,\n");
            console_text("or any other key for next raster op.");
            // The target is blackened before each raster op, so every code meets the same
            // background instead of the previous result.
            blt_transfer(160, 120, 640, 0, 163840, 0x00, ROP_BLACK);
            blt_transfer(160, 120, 640, 0, 163840, 0x00, ROP_TABLE[i]);
            name_screen_step("raster op %02Xh", ROP_TABLE[i]);
            // The last code leaves the waiting to blt_end_test; waiting here as well would ask for
            // two keys.
            if (i == ROP_TABLE_SIZE - 1) break;
            if (wait_step_key() == KEY_ESC) {
                // Esc already ended the wait, so this path goes back to text mode directly and
                // does not wait again in blt_end_test.
                blt_back_to_text();
                return;
            }
        }
    }
    blt_end_test();
}

void blt_test_expand_8() {
    if (blt_begin(MODE_5F)) {
        blt_text_at(1, 11, "<------- SOURCE, PATTERN COPY, 8-BIT WITH COLOR EXPANSION (Mode 5Fh)\n");
        select_bank(0);
        write_mono_pattern_8();
        select_bank(0);
        // The setting is made before the colours and the transfer and put back to 00h afterwards,
        // so it does not carry over into later drawing.
        extended_write_modes(0x04);
        const uint8_t background[4] = {0x0F, 0x0F, 0x0F, 0x0F}, foreground[4] = {0x04, 0x04, 0x04, 0x04};
        blt_set_colors(background, foreground);
        blt_transfer(640, 240, 640, 0, 163840, BLT_PATTERN | BLT_COLOR_EXPAND, ROP_COPY);
        extended_write_modes(0x00);
    }
    blt_end_test();
}

void blt_test_expand_16() {
    if (blt_begin(MODE_64)) {
        write_mono_pattern_16();
        select_bank(0);
        extended_write_modes(0x04);
        const uint8_t background[4] = {0x0F, 0x0F, 0x0F, 0x0F}, foreground[4] = {0x04, 0x04, 0x04, 0x04};
        blt_set_colors(background, foreground);
        // The same colour bytes serve as in the 8-bit test, but here the pixel flag tells the
        // engine to work in 16-bit units.
        blt_transfer(1280, 240, 1280, 0, 327680, BLT_PATTERN | BLT_COLOR_EXPAND | BLT_PIXEL_16, ROP_COPY);
        extended_write_modes(0x00);
    }
    blt_end_test();
}

void blt_test_transparency_8() {
    if (blt_begin(MODE_5F)) {
        blt_text_at(9, 8, "SOURCE");
        blt_text_at(27, 1, "SCREEN TO SCREEN WITH TRANSPARENCY COMPARE, 8-bit. (Mode 5Fh)\n");
        select_bank(0);
        // Seed 0Fh produces 04h and 0Fh in turn, and the even width of 160 makes every line start
        // with 04h, which gives vertical stripes. The two transfers name one of these values each
        // as transparent, so the copies show opposite stripes.
        fill_box(3, 0x0F);
        blt_set_transparent_color(0x0F, 0x0F);
        blt_transfer(160, 120, 640, 0, 256, BLT_TRANSPARENT, ROP_COPY);
        blt_set_transparent_color(0x04, 0x04);
        blt_transfer(160, 120, 640, 0, 163840, BLT_TRANSPARENT, ROP_COPY);
        // The transparent colour is set back to 0 so that the last one does not stay in the engine
        // for later tests.
        blt_set_transparent_color(0x00, 0x00);
    }
    blt_end_test();
}

void blt_test_transparency_16() {
    if (blt_begin(MODE_64)) {
        fill_stripes_16();
        // The colour is given low byte first: FFh, FFh is the stripe FFFFh, and 00h, F8h further
        // down is the stripe F800h. Each transfer thus leaves out one of the picture's two
        // colours.
        blt_set_transparent_color(0xFF, 0xFF);
        blt_transfer(1280, 120, 1280, 0, 179200, BLT_TRANSPARENT, ROP_COPY);  // line 140
        blt_set_transparent_color(0x00, 0xF8);
        blt_transfer(1280, 120, 1280, 0, 346880, BLT_TRANSPARENT, ROP_COPY);  // line 271
        blt_set_transparent_color(0x00, 0x00);
    }
    blt_end_test();
}

void blt_test_pattern_32() {
    if (blt_begin(MODE_76)) {
        write_pattern_32();
        select_bank(0);
        // The pitch belongs to the current mode, so it can be read only after blt_begin succeeded.
        // It also serves as the width, which makes the pattern fill whole lines.
        const uint32_t pitch = line_pitch();
        blt_transfer(pitch, 240, pitch, 0, 524800, BLT_PATTERN | BLT_PIXEL_32, ROP_COPY);
        reg_write(GC_INDEX_PORT, gr::BLT_STATUS, gr::BLT_RESET);
    }
    blt_end_test();
}

void blt_test_expand_32() {
    if (blt_begin(MODE_76)) {
        write_mono_pattern_16();
        select_bank(0);
        const uint32_t pitch = line_pitch();
        extended_write_modes(0x04);
        // Four bytes describe one 32-bit pixel: the background has all of them at FFh, the
        // foreground only the first.
        const uint8_t background[4] = {0xFF, 0xFF, 0xFF, 0xFF}, foreground[4] = {0xFF, 0x00, 0x00, 0x00};
        blt_set_colors(background, foreground);
        blt_transfer(pitch, 240, pitch, 0, 524800, BLT_PATTERN | BLT_COLOR_EXPAND | BLT_PIXEL_32, ROP_COPY);
        extended_write_modes(0x00);
    }
    blt_end_test();
}

// Compares the box at the top left of video memory with the packed copy in the system buffer,
// stopping at the first difference. Bank 0 must be selected on entry, since the first read relies
// on it. When all bytes match it prints nothing and leaves the graphics mode alone.
void verify_box(int shape) {
    (void)shape;  // every caller compares the 160x120 box (shape 3)
    constexpr uint32_t WIDTH = 160, HEIGHT = 120, PITCH = 640;
    const uint16_t segment = system_buffer_segment();
    const uint8_t step = bank_steps_per_64k();
    uint16_t offset = 0, packed = 0;
    uint8_t bank = 0;
    for (uint32_t y = 0; y < HEIGHT; ++y) {
        for (uint32_t x = 0; x < WIDTH; ++x) {
            // The two positions advance differently: packed runs on without gaps, while offset
            // jumps 480 bytes after each line of 160.
            if (vram_read(offset) != peek_byte(segment, packed++)) {
                blt_enter_mode(3, 0);
                console_text("ERROR:  SOURCE AND DESTINATION BYTE MISMATCH!!\n");
                dos_console_bell();
                console_text("Press any key to continue.");
                return;
            }
            if (++offset == 0) select_bank(bank = static_cast<uint8_t>(bank + step));
        }
        const uint32_t moved = offset + (PITCH - WIDTH);
        offset = static_cast<uint16_t>(moved);
        if (moved > 0xFFFF) select_bank(bank = static_cast<uint8_t>(bank + step));
    }
}
