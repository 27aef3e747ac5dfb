/*
 * Runs the shared register engines over the chip's extended registers. The sequencer and CRTC
 * tests loop over table rows with the register engine, while the graphics controller test hands
 * its whole table to the statistics engine. These three unlock the registers and write the
 * configuration register before the first row. The hidden PEL mask test instead steers the
 * register engine through a session flag.
 */
#include "diag/registers/extended_tests.h"

#include "diag/registers/extended_tables.h"
#include "diag/registers/present_failure.h"
#include "diag/registers/register_engine.h"
#include "diag/registers/statistics_engine.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {


void select_gr0b_for_tests() {
    port_out(GC_INDEX_PORT, gr::CONFIG);
    port_out(GC_INDEX_PORT + 1, gr::CONFIG_EXTENDED_WRITE);
}

}  // namespace

uint8_t test_ext_sequencer() {
    set_current_test_name("Extended Sequencer Registers");
    unlock_extended();
    select_gr0b_for_tests();

    const size_t rows = ext_seq_row_count(session.family_code);
    for (size_t r = 0; r < rows; ++r) {
        // Row 15 lies inside the counted prefix, so it has to be skipped by hand.
        if (r == EXT_SEQ_ROW_SR1C && session.family_code >= 3) continue;
        const ExtSeqRow row = ext_seq_row(r, session.is_30x != 0);
        uint8_t saved_sr1f = 0;
        if (r == EXT_SEQ_ROW_SR1F) {
            port_out(SEQ_INDEX_PORT, row.index);
            saved_sr1f = port_in(SEQ_INDEX_PORT + 1);
        }
        // Repeated for each row, because a failure screen may have set a BIOS mode since the last
        // unlock.
        unlock_extended();
        const uint8_t failed =
            run_register_test(SEQ_INDEX_PORT, row.index, SEQ_INDEX_PORT + 1, SEQ_INDEX_PORT + 1, row.mask, row.strict);
        if (r == EXT_SEQ_ROW_SR1F) {
            // SR1F drives the clocks: put it back and let the BIOS rebuild
            // the mode around it.
            port_out(SEQ_INDEX_PORT, row.index);
            port_out(SEQ_INDEX_PORT + 1, saved_sr1f);
            set_bios_mode(3);
        }
        // The prompt comes only after a failure; the remaining rows still run unless the error
        // limit was reached.
        if (failed && present_failure_now()) break;
    }
    return 0;
}

uint8_t test_ext_graphics_controller() {
    // A local copy, which has to outlive the engine call that gets a pointer into it.
    const ExtGcTable table = ext_gc_table_for(session.family_bit);
    set_current_test_name("Extended Graphics Controller Registers");
    ensure_unlocked();
    select_gr0b_for_tests();
    run_extended_register_table(session.family_bit, GC_INDEX_PORT, table.data(), table.size());
    return 0;
}

uint8_t test_ext_crtc() {
    set_current_test_name("Extended CRTC Registers");
    const uint16_t index_port = color_io_selected() ? 0x3D4 : 0x3B4;
    const uint16_t data_port = static_cast<uint16_t>(index_port + 1);
    unlock_extended();
    select_gr0b_for_tests();

    const size_t rows = ext_crtc_row_count(session.family_code);
    for (size_t r = 0; r < rows; ++r) {
        const ExtCrtcRow& row = EXT_CRTC_ROWS[r];
        unlock_extended();
        const uint8_t failed = run_register_test(index_port, row.index, data_port, data_port, row.mask, 1);
        // The engine has just put the old value back, so the clearing has to come after it; before
        // the run it would be undone.
        if (row.index == 0x1C || row.index == 0x1D) {
            // Cleared through the colour ports whatever the setup.
            port_out(0x3D4, 0x1C);
            port_out(0x3D5, 0x00);
            port_out(0x3D4, 0x1D);
            port_out(0x3D5, 0x00);
        }
        if (failed && present_failure_now()) break;
    }
    return 0;
}

uint8_t test_hidden_pel_mask() {
    // Makes run_register_test open the hidden register before each access and stop at C5h; it is
    // cleared after the run so that later PEL mask runs reach the ordinary register.
    session.hidden_dac_mode = 1;
    set_current_test_name("Extended (hidden) PEL Mask Register");
    port_out(SEQ_INDEX_PORT, sr::CLOCKING_MODE);
    const uint8_t saved_sr01 = port_in(SEQ_INDEX_PORT + 1);
    port_out(SEQ_INDEX_PORT + 1, 0x00);
    const uint8_t result = run_register_test(0, 0, 0x3C6, 0x3C6, 0xFF, 1);
    session.hidden_dac_mode = 0;
    port_out(SEQ_INDEX_PORT, sr::CLOCKING_MODE);
    port_out(SEQ_INDEX_PORT + 1, saved_sr01);
    return result;
}
