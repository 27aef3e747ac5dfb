/*
 * Text goes out as UTF-8, and its last byte decides whether the next write may need a line break
 * first; each stdio result passes through check, which reports failures.
 */
#include "host/console_copy.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "host/output_loss.h"

void ConsoleCopy::write(const char* bytes, size_t count, bool on_another_row) {
    if (bytes == nullptr || count == 0) return;
    if (on_another_row && !at_line_start_) check(std::fputc('\n', out_) != EOF);
    const std::string text = cp437_to_utf8(std::string_view(bytes, count));
    check(std::fwrite(text.data(), 1, text.size(), out_) == text.size());
    at_line_start_ = bytes[count - 1] == '\n';
    if (flush_each_) check(std::fflush(out_) == 0);
}

// The stream's error flag stays set, so an earlier failed write counts here even when this flush
// succeeds.
void ConsoleCopy::finish() { check(std::fflush(out_) == 0 && !std::ferror(out_)); }

void ConsoleCopy::check(bool written) {
    if (!written && loss_ != nullptr) loss_->report_errno("standard output", errno != 0 ? errno : EIO);
}
