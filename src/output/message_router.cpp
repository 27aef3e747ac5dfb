/*
 * Sends each message to the console and to the open streams, flushing every stream after each
 * write. The printf forms build the whole text first and hand it to message_out or verbose_out, so
 * verbose_printf formats even when session.verbose is off. Finished text is passed on as a "%s"
 * argument, so a percent sign in it stays plain.
 */
#include "output/message_router.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "output/console.h"
#include "session/session.h"

namespace {

void write_stream(std::FILE* stream, const char* format, const char* text) {
    if (stream != nullptr) {
        std::fprintf(stream, format, text);
        std::fflush(stream);
    }
}

void route(const char* text) {
    if (!session.quiet) console_printf("%s\n", text);
    write_stream(session.report_stream, "%s\n", text);
    write_stream(session.lpt_stream, "%s\n", text);
    write_stream(session.com_stream, "%s\n", text);
}

// Measures with a copy of the arguments, then formats with the originals. An empty result or a
// format error gives a single zero byte, so callers always get a valid string.
std::vector<char> format_text(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(length > 0 ? static_cast<size_t>(length) + 1 : 1, 0);
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, args);
    return text;
}

}  // namespace

void write_to_devices(const char* text) {
    write_stream(session.report_stream, "%s", text);
    write_stream(session.lpt_stream, "%s", text);
    write_stream(session.com_stream, "%s", text);
}

void message_out(const char* text) { route(text); }

void verbose_out(const char* text) {
    if (session.verbose) route(text);
}

void message_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::vector<char> text = format_text(format, args);
    va_end(args);
    message_out(text.data());
}

void verbose_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::vector<char> text = format_text(format, args);
    va_end(args);
    verbose_out(text.data());
}
