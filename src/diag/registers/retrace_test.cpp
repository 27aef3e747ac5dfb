/*
 * Steps through four video modes and samples the status port 30000 times in each, sorting the
 * reads into vertical retrace, active display and horizontal retrace. A mode passes when all three
 * counts are above zero. The first bad mode is counted as a failure, reported, and ends the test,
 * with the adapter left in its text mode.
 */
#include "diag/registers/retrace_test.h"

#include <cstdio>

#include "diag/failure_count.h"
#include "diag/registers/report_writer.h"
#include "output/waits.h"
#include "platform/platform.h"
#include "platform/vga_ports.h"
#include "session/session.h"
#include "video/bios_modes.h"
#include "video/vga_registers.h"

namespace {

struct RetraceStep {
    uint8_t colour_mode;
    uint8_t mono_mode;
    const char* description;  // formatted with the mode
};

constexpr RetraceStep STEPS[4] = {
    {0x03, 0x07, "mode %d, using 28 MHz clock"},
    {0x10, 0x0F, "mode %2.2XH, using 25 MHz clock"},
    {0x54, 0x56, "mode %2.2XH, using 41.164 MHz clock"},
    {0x58, 0x58, "mode %2.2XH, using 35.795 MHz clock"},
};

RetraceSamples take_samples(uint16_t status_port) {
    RetraceSamples s;
    for (int i = 0; i < RETRACE_SAMPLE_READS; ++i) {
        const uint8_t status = port_in(status_port);
        // Bit 3 is looked at first, so a read with both bits set counts as vertical only and the
        // three counts add up to 30000.
        if (status & 0x08)
            ++s.vertical;
        else if (status & 0x01)
            ++s.active;
        else
            ++s.horizontal;
    }
    return s;
}

void write_report(const char* description, const RetraceSamples& s) {
    ReportWriter report(session.retrace_report);
    report_head(report, "ERROR DETECTING VERT/HORIZ RETRACE", "\n");
    report.line("    while configured for video %s\n\n", description);
    // These findings carry no newline: flushed, they run on as one line.
    if (s.active == 0) report.line("    No active video detected");
    if (s.vertical == 0) report.line("    No vertical retrace detected");
    if (s.horizontal == 0) report.line("    No horizontal retrace detected");
    // A count of 30000 means the other two are 0, so this line follows two of the lines above.
    if (s.active == RETRACE_SAMPLE_READS) report.line("    Active video bit(0) stuck high");
    if (s.vertical == RETRACE_SAMPLE_READS) report.line("    Vertical retrace bit(7) stuck high");
    report.finish();
}

}  // namespace

// Samples whatever mode is current, so the mode has to be set before the call.
uint8_t sample_retrace(const char* description) {
    const RetraceSamples s = take_samples(status_port());
    if (s.vertical != 0 && s.active != 0 && s.horizontal != 0) return 0;
    count_failure(FailureKind::Other);
    write_report(description, s);
    return 1;
}

uint8_t test_input_status() {
    set_current_test_name("Input Status Register 1");
    const bool colour = color_io_selected() != 0;
    const uint8_t text_mode = colour ? 0x03 : 0x07;

    for (size_t step = 0; step < 4; ++step) {
        const uint8_t mode = colour ? STEPS[step].colour_mode : STEPS[step].mono_mode;
        char description[64];
        // With colour ports, step 2 yields "mode 54H, using 41.164 MHz clock".
        std::snprintf(description, sizeof description, STEPS[step].description, mode);
        set_bios_mode(mode);
        if (step == 0) timed_pause(1);  // let the monitor settle on the first mode
        if (sample_retrace(description) != 0) {
            if (step != 0) set_bios_mode(text_mode);  // step 1 already is in it
            return 1;
        }
    }
    set_bios_mode(text_mode);
    return 0;
}
