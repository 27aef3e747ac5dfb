#include "output/error_report.h"

#include <cstdarg>
#include <cstdio>

#include "output/console.h"
#include "output/message_router.h"
#include "output/program_end.h"
#include "output/run_journal.h"
#include "output/waits.h"
#include "platform/platform.h"

namespace {
constexpr char ABORT_MESSAGE[] = "ABORTING FURTHER TESTING, REACHED MAX. ALLOWED ERRORS\n";
constexpr int ESC = 0x1B;

void pause_after_report() {
    console_text("\nPress any key to continue ...");
    ScreenLabel screen = current_screen();
    screen.step = "error report";
    operator_wait_on("report_pause", screen);
    const int key = read_keystroke();
    operator_wait_over(WaitEnd::Key);
    console_text("\n");
    if (key == ESC) {
        restore_video_mode();
        close_all_files();
        abnormal_end();
    }
}

void flush_failure() {
    // The abort message is told once, by the report that reached the limit;
    // a report flushed after it (a menu run, the input status entry of a
    // script) does not repeat it.
    const bool limit_reached_now =
        session.aborted == 0 && session.failed_registers + session.failed_memory_locations >= session.max_errors;
    if (limit_reached_now) session.aborted = 1;

    // With /q and a port the console stays silent, but the report still
    // reaches the devices the operator chose (the help text promises the
    // ports get what the console does not). No pause then: nobody is
    // watching the console.
    const bool devices_only = session.quiet && (session.com_port != 0 || session.lpt_port != 0);

    for (size_t line = 0; line < ERROR_REPORT_LINES && session.error_report[line][0] != 0; ++line) {
        write_to_devices(session.error_report[line]);
        if (!devices_only) console_text(session.error_report[line]);
    }
    if (devices_only) {
        if (limit_reached_now) write_to_devices(ABORT_MESSAGE);
        return;
    }
    if (session.pause_after_error) pause_after_report();
    if (limit_reached_now) {
        write_to_devices(ABORT_MESSAGE);
        console_text(ABORT_MESSAGE);
    }
}
}  // namespace

void report_line(ReportLines& lines, int line, const char* format, ...) {
    if (line < 0 || static_cast<size_t>(line) >= ERROR_REPORT_LINES) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(lines[line], REPORT_LINE_SIZE, format, args);
    va_end(args);
}

void copy_retrace_report() {
    size_t line = 0;
    for (; line < ERROR_REPORT_LINES && session.retrace_report[line][0] != 0; ++line)
        std::snprintf(session.error_report[line], REPORT_LINE_SIZE, "%s", session.retrace_report[line]);
    if (line < ERROR_REPORT_LINES) session.error_report[line][0] = 0;
}

void report_flush(uint8_t result) {
    journal_test_result(result);
    if (result == 1) {
        flush_failure();
        return;
    }
    if (session.report_shown == 0)
        verbose_printf("Test passed, no errors detected for:  %s", session.current_test_name);
    else
        session.report_shown = 0;
}
