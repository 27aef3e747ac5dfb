#include "diag/registers/dac_palette_test.h"

#include "diag/failure_count.h"
#include "diag/registers/dac_ramp.h"
#include "diag/registers/report_writer.h"
#include "output/console.h"
#include "platform/platform.h"
#include "platform/vga_ports.h"
#include "session/session.h"
#include "video/bios_calls.h"
#include "video/vga_registers.h"

namespace {

using port::DAC_DATA;
using port::DAC_READ_INDEX;
using port::DAC_WRITE_INDEX;
constexpr uint8_t SHOW_ENTRY = 1;         // background of the highlighted bar
constexpr int SHOW_RETRACES_PER_COLOUR = 4;

struct Colour {
    uint8_t red, green, blue;
    bool operator==(const Colour&) const = default;
};

Colour read_entry(uint8_t index) {
    port_out(DAC_READ_INDEX, index);
    Colour c;
    c.red = port_in(DAC_DATA);
    c.green = port_in(DAC_DATA);
    c.blue = port_in(DAC_DATA);
    return c;
}

void write_entry(uint8_t index, const Colour& c) {
    port_out(DAC_WRITE_INDEX, index);
    port_out(DAC_DATA, c.red);
    port_out(DAC_DATA, c.green);
    port_out(DAC_DATA, c.blue);
}

uint8_t fail(uint8_t index, const Colour& saved, const Colour& read, const Colour& written) {
    write_entry(index, saved);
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
    const Colour saved = read_entry(index);
    DacRamp ramp;
    for (int k = 0; k < DAC_RAMP_COLOURS; ++k) {
        const Colour written{ramp.red(), ramp.green(), ramp.blue()};
        write_entry(index, written);
        const Colour read = read_entry(index);
        if (!(read == written)) return fail(index, saved, read, written);
        ramp.advance();
        if (retraces_per_colour > 0) wait_vertical_retrace(retraces_per_colour);
    }
    write_entry(index, saved);
    return 0;
}

}  // namespace

uint8_t test_dac_palette() {
    set_current_test_name("25MHz DAC Color Palette");
    if (session.verbose && !session.quiet) {
        console_text(" ");
        fill_cursor_attributes(0x1F, 0x4E);
        console_text("                      Testing DAC Color Palette                              \n");
        if (ramp_entry(SHOW_ENTRY, SHOW_RETRACES_PER_COLOUR) != 0) return 1;
    }
    for (int i = 0; i < 256; ++i)
        if (ramp_entry(static_cast<uint8_t>(i), 0) != 0) return 1;
    return 0;
}
