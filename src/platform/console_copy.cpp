/*
 * Copies console bytes to a host stream as UTF-8, remembering whether the last write ended a line
 * so that text for another row starts on a fresh one.
 */
#include "platform/console_copy.h"

#include <string>
#include <string_view>

#include "platform/cp437.h"

void ConsoleCopy::write(const char* bytes, size_t count, bool on_another_row) {
    if (bytes == nullptr || count == 0) return;
    if (on_another_row && !at_line_start_) std::fputc('\n', out_);
    const std::string text = cp437_to_utf8(std::string_view(bytes, count));
    std::fwrite(text.data(), 1, text.size(), out_);
    at_line_start_ = bytes[count - 1] == '\n';
    if (flush_each_) std::fflush(out_);
}
