// Turns the bytes a terminal sends into BIOS key words: the scan code in
// the high byte, the character in the low byte (0 for extended keys such
// as the arrows and function keys), as int 16h AH=00h returns them. The
// codes come from the key table the simulated keyboard uses as well. Also
// the terminal's mouse reports (SGR form, "ESC [ < b ; x ; y M/m").
// One decoder for every terminal the program reads: the raw-hardware
// platform's keyboard and the simulated PC's terminal display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "host/key_codes.h"

// A mouse event as the terminal reports it, on its cells (0-based).
struct MouseReport {
    enum class Kind : uint8_t { Move, Press, Release };
    Kind kind = Kind::Move;
    int button = 0;  // 0 left, 1 right, 2 middle (Press and Release)
    int column = 0, row = 0;
    bool operator==(const MouseReport&) const = default;
};

class KeyDecoder {
public:
    // How long a lone ESC waits for the rest of a sequence: the bytes of
    // one sequence come together, a person pressing Esc and then '[' takes
    // longer than this.
    static constexpr uint64_t ESCAPE_WAIT_MS = 25;

    // `now_ms`: the host's time of arrival, for expire().
    void feed(const uint8_t* bytes, size_t count, uint64_t now_ms = 0);

    // No more bytes came within the escape wait: a held ESC is the Esc key
    // (or Alt with nothing after it), a cut-off sequence its plain bytes.
    void flush();
    // flush() once ESCAPE_WAIT_MS have passed since the last bytes came.
    void expire(uint64_t now_ms);

    // An ESC or an unfinished escape sequence is held back.
    bool holding() const { return !pending_.empty(); }

    bool has_key() const { return !keys_.empty(); }
    uint16_t peek() const { return keys_.front().word(); }
    uint16_t pop();
    KeyStroke pop_stroke();

    bool has_mouse() const { return !mouse_.empty(); }
    MouseReport pop_mouse();

private:
    void decode();
    void emit(const std::optional<KeyStroke>& stroke);
    void emit_plain(uint8_t byte);
    bool take_mouse_report(const std::string& body);

    std::string pending_;
    uint64_t last_bytes_ms_ = 0;
    std::deque<KeyStroke> keys_;
    std::deque<MouseReport> mouse_;
};
