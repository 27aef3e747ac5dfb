#include "diag/dac/dac_error_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "diag/dac/dac_access.h"
#include "session/session.h"
#include "platform/bios_data_area.h"
#include "platform/platform.h"
#include "video/alerts.h"

namespace {

constexpr int HEADING_STARS = 95;

// The count is wider than the 16 bits it once had: Total Color alone can log
// 786432 errors, and a count that wrapped to 0 would call a failing DAC good.
struct ErrorRun {
    uint32_t count = 0;
    std::FILE* file = nullptr;
    bool lines_lost = false;  // the file could not be opened or a write failed
    DacColor written{};
};
ErrorRun run;

// The heading of a run's first error. A file that cannot be opened drops the
// lines; the count and the verdict still tell that errors were found.
void open_error_file() {
    errno = 0;
    run.file = open_file(DAC_ERROR_FILE, session.dac_error_runs == 0 ? "w" : "a");
    if (run.file == nullptr) {
        run.lines_lost = true;
        report_output_lost(DAC_ERROR_FILE, errno != 0 ? std::strerror(errno) : "it cannot be opened");
        return;
    }
    std::fputc('\n', run.file);
    for (int i = 0; i < HEADING_STARS; ++i) std::fputc('*', run.file);
    std::fputc('\n', run.file);
    std::fprintf(run.file, "\n\nDAC COMPREHENSIVE TEST ERROR REPORT, MODE %1.2Xh:\n",
                 bios_data_byte(bda::VIDEO_MODE));
    char stamp[25];
    time_stamp_text(stamp);
    std::fprintf(run.file, "%24.24s\n\n", stamp);
}

}  // namespace

void begin_dac_error_run() {
    end_dac_error_run();
}

void set_dac_current_color(uint8_t red, uint8_t green, uint8_t blue) { run.written = {red, green, blue}; }

void log_dac_error(const char* label, uint8_t adr, uint8_t dst) {
    if (run.count++ == 0) open_error_file();
    if (run.file == nullptr) return;
    const DacColor read = last_dac_readback();
    const int written = std::fprintf(run.file,
                 "%s  ADR: %1.2Xh, DST: %1.2Xh, RGB(written): %1.2Xh, %1.2Xh, %1.2Xh, RGB(read): %1.2Xh, %1.2Xh, "
                 "%1.2Xh\n",
                 label, adr, dst, run.written.red, run.written.green, run.written.blue, read.red, read.green,
                 read.blue);
    if (written < 0) run.lines_lost = true;
}

uint32_t dac_error_count() { return run.count; }

bool end_dac_error_run() {
    bool lost = run.lines_lost;
    if (run.file != nullptr) {
        lost = std::ferror(run.file) != 0 || lost;
        lost = std::fclose(run.file) != 0 || lost;
    }
    run = ErrorRun{};
    return !lost;
}
