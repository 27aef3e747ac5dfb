// Every progress and result message goes through here: to the console
// unless /q, then to the report file, the parallel port and the serial
// port, each when open, in that order.
#pragma once

// "%s\n" of `text` on every output.
void message_out(const char* text);
// The same, only with /v.
void verbose_out(const char* text);
// printf-style forms of the two.
[[gnu::format(printf, 1, 2)]] void message_printf(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void verbose_printf(const char* format, ...);

// "%s" of `text` to the report file, parallel port and serial port, each
// when open, in that order (no console). Write errors are ignored.
void write_to_devices(const char* text);
