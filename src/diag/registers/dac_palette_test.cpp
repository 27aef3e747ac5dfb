/*
 * Runs a colour ramp through each of the 256 palette entries and compares every colour with its
 * read-back. ramp_entry saves the entry and puts it back at the end, while fail does so on a
 * mismatch, which ends the whole test with 1. A verbose run first sends entry 1 slowly through the
 * same check so that the ramp can be watched.
 */
#include "diag/registers/dac_palette_test.h"

#include "diag/failure_count.h"
#include "diag/registers/dac_ramp.h"
#include "diag/registers/report_writer.h"
#include "output/console.h"
#include "platform/platform.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/dac_entries.h"
#include "video/vga_registers.h"

namespace {

constexpr uint8_t SHOW_ENTRY = 1;         // background of the highlighted bar
// 128 colours at 4 retraces each are 512 retraces, some 7 to 9 seconds at 60 to 70 Hz.
constexpr int SHOW_RETRACES_PER_COLOUR = 4;

uint8_t fail(uint8_t index, const DacColor& saved, const DacColor& read, const DacColor& written) {
    // Restored before reporting, so the failing colour does not stay in the palette.
    dac_write_entry(index, saved);
    count_failure(FailureKind::RegisterCompare);
    ReportWriter report(session.error_report);
    report_head(report, "REGISTER WRITE/READ/COMPARE ERROR", "\n\n");
    report.line("    Palete index: %3.3XH\n", index);
    report.line("    Value read:    %2.2XH red  %2.2XH green  %2.2XH blue\n", read.red, read.green, read.blue);
    report.line("    Expected:      %2.2XH      %2.2XH        %2.2XH\n", written.red, written.green, written.blue);
    report.finish();
    return 1;
}

// Runs the ramp through one entry; on the first colour that does not read
// back, restores the entry, reports and returns 1.
uint8_t ramp_entry(uint8_t index, int retraces_per_colour) {
    const DacColor saved = dac_read_entry(index);
    DacRamp ramp;
    for (int k = 0; k < DAC_RAMP_COLOURS; ++k) {
        const DacColor written{ramp.red(), ramp.green(), ramp.blue()};
        dac_write_entry(index, written);
        const DacColor read = dac_read_entry(index);
        if (!(read == written)) return fail(index, saved, read, written);
        ramp.advance();
        if (retraces_per_colour > 0) wait_vertical_retrace(retraces_per_colour);
    }
    dac_write_entry(index, saved);
    return 0;
}

}  // namespace

uint8_t test_dac_palette() {
    set_current_test_name("25MHz DAC Color Palette");
    if (session.verbose && !session.quiet) {
        console_text(" ");
        // Attribute 1Fh has background colour 1, which is SHOW_ENTRY, so the bar changes with the
        // ramp.
        fill_cursor_attributes(0x1F, 0x4E);
        console_text("                      Testing DAC Color Palette                              \n");
        if (ramp_entry(SHOW_ENTRY, SHOW_RETRACES_PER_COLOUR) != 0) return 1;
    }
    // The counter is an int because a uint8_t would never reach 256.
    for (int i = 0; i < 256; ++i)
        if (ramp_entry(static_cast<uint8_t>(i), 0) != 0) return 1;
    return 0;
}
