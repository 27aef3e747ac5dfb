#include "host/key_decoder.h"

#include <cstdlib>
#include <string_view>

#include "host/key_codes.h"

namespace {

constexpr uint8_t ESC = 0x1B;
// Longer than any key sequence and any mouse report of a terminal up to
// 9999 cells across.
constexpr size_t LONGEST_SEQUENCE = 24;

// Keys of the control sequences "ESC [ n ~" by n (VT220 and xterm).
struct NumberedKey {
    int number;
    const char* name;
};
constexpr NumberedKey NUMBERED_KEYS[] = {
    {1, "Home"}, {2, "Ins"},  {3, "Del"},  {4, "End"},  {5, "PgUp"}, {6, "PgDn"}, {7, "Home"}, {8, "End"},
    {11, "F1"},  {12, "F2"},  {13, "F3"},  {14, "F4"},  {15, "F5"},  {17, "F6"},  {18, "F7"},  {19, "F8"},
    {20, "F9"},  {21, "F10"}, {23, "F11"}, {24, "F12"},
};

// Keys of "ESC [ letter" and "ESC O letter" by their final letter.
struct LetteredKey {
    char final;
    const char* name;
};
constexpr LetteredKey LETTERED_KEYS[] = {
    {'A', "Up"}, {'B', "Down"}, {'C', "Right"}, {'D', "Left"}, {'H', "Home"},
    {'F', "End"}, {'P', "F1"},  {'Q', "F2"},    {'R', "F3"},   {'S', "F4"},
};

// The Linux console's function keys: "ESC [ [ A" to "ESC [ [ E".
constexpr const char* LINUX_CONSOLE_F_KEYS = "ABCDE";

std::optional<KeyStroke> stroke(KeyModifier modifier, std::string_view name) {
    return key_stroke(modifier, name);
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl); the BIOS has a
// code for one modifier at a time, Ctrl winning over Alt over Shift.
KeyModifier modifier_of(int parameter) {
    const int bits = parameter - 1;
    if (bits <= 0) return KeyModifier::None;
    if (bits & 4) return KeyModifier::Ctrl;
    if (bits & 2) return KeyModifier::Alt;
    return KeyModifier::Shift;
}

// A plain byte of the terminal.
std::optional<KeyStroke> stroke_of_byte(KeyModifier modifier, uint8_t byte) {
    switch (byte) {
        case 0x0D:
        case 0x0A: return stroke(modifier, "Enter");  // a terminal may send either
        case 0x1B: return stroke(modifier, "Esc");
        case 0x08:
        case 0x7F: return stroke(modifier, "Backspace");
        case 0x09: return stroke(modifier, "Tab");
        case 0x20: return stroke(modifier, "Space");
        default: break;
    }
    if (byte >= 0x01 && byte <= 0x1A) {  // Ctrl with a letter
        const char letter = static_cast<char>('a' + byte - 1);
        return stroke(KeyModifier::Ctrl, std::string_view(&letter, 1));
    }
    if (byte > 0x20 && byte < 0x7F) {
        const char c = static_cast<char>(byte);
        return stroke(modifier, std::string_view(&c, 1));
    }
    return std::nullopt;  // NUL, the rarer control codes, bytes of UTF-8 text
}

// Length of the escape sequence at the start of `s` (ESC included), 0 when
// it is not complete yet.
size_t sequence_length(const std::string& s) {
    if (s.size() < 2) return 0;
    if (s[1] == 'O') return s.size() >= 3 ? 3 : 0;
    if (s[1] != '[') return 2;  // ESC and one byte: Alt with that key
    if (s.size() >= 3 && s[2] == '[') return s.size() >= 4 ? 4 : 0;
    for (size_t i = 2; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x40 && c <= 0x7E) return i + 1;  // final byte of a control sequence
    }
    return 0;
}

// The key of a complete sequence `body` (what follows the ESC).
std::optional<KeyStroke> stroke_of_sequence(const std::string& body) {
    const char final = body.back();
    if (body[0] == 'O') {
        for (const LetteredKey& k : LETTERED_KEYS) {
            if (k.final == final) return stroke(KeyModifier::None, k.name);
        }
        return std::nullopt;
    }
    if (body.size() == 3 && body[1] == '[') {
        for (int i = 0; LINUX_CONSOLE_F_KEYS[i] != 0; ++i) {
            if (LINUX_CONSOLE_F_KEYS[i] == final) return stroke(KeyModifier::None, "F" + std::to_string(i + 1));
        }
        return std::nullopt;
    }
    if (final == 'Z' && body.size() == 2) return stroke(KeyModifier::Shift, "Tab");
    // "[" number ";" modifier final, both parameters optional.
    const std::string parameters = body.substr(1, body.size() - 2);
    if (parameters.find_first_not_of("0123456789;") != std::string::npos) return std::nullopt;
    const size_t semicolon = parameters.find(';');
    const int number = parameters.empty() ? 1 : std::atoi(parameters.substr(0, semicolon).c_str());
    const int modifier = semicolon == std::string::npos ? 1 : std::atoi(parameters.substr(semicolon + 1).c_str());
    if (final == '~') {
        for (const NumberedKey& k : NUMBERED_KEYS) {
            if (k.number == number) return stroke(modifier_of(modifier), k.name);
        }
        return std::nullopt;
    }
    for (const LetteredKey& k : LETTERED_KEYS) {
        if (k.final == final) return stroke(modifier_of(modifier), k.name);
    }
    return std::nullopt;
}

// "[<b;x;y" and the final M or m: the three numbers, or nothing when the
// body is not a mouse report.
bool parse_mouse_report(const std::string& body, int (&numbers)[3]) {
    if (body.size() < 7 || body[0] != '[' || body[1] != '<') return false;
    const char final = body.back();
    if (final != 'M' && final != 'm') return false;
    int index = 0;
    long value = -1;
    for (size_t i = 2; i + 1 < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 100000) return false;
        } else if (c == ';' && value >= 0 && index < 2) {
            numbers[index++] = static_cast<int>(value);
            value = -1;
        } else {
            return false;
        }
    }
    if (index != 2 || value < 0) return false;
    numbers[2] = static_cast<int>(value);
    return true;
}

}  // namespace

void KeyDecoder::feed(const uint8_t* bytes, size_t count, uint64_t now_ms) {
    if (count == 0) return;
    last_bytes_ms_ = now_ms;
    pending_.append(reinterpret_cast<const char*>(bytes), count);
    decode();
}

void KeyDecoder::expire(uint64_t now_ms) {
    if (holding() && now_ms - last_bytes_ms_ >= ESCAPE_WAIT_MS) flush();
}

KeyStroke KeyDecoder::pop_stroke() {
    const KeyStroke key = keys_.front();
    keys_.pop_front();
    return key;
}

MouseReport KeyDecoder::pop_mouse() {
    const MouseReport report = mouse_.front();
    mouse_.pop_front();
    return report;
}

// Button bits 0-1 (0 left, 1 middle, 2 right, 3 none), 32 motion, 64 the
// wheel (ignored: the PC's mouse has none); x and y count cells from 1.
bool KeyDecoder::take_mouse_report(const std::string& body) {
    int n[3] = {};
    if (!parse_mouse_report(body, n)) return false;
    const int code = n[0];
    if (code & 64) return true;
    MouseReport report;
    report.column = n[1] > 0 ? n[1] - 1 : 0;
    report.row = n[2] > 0 ? n[2] - 1 : 0;
    const int bits = code & 3;
    if (code & 32) {
        report.kind = MouseReport::Kind::Move;
    } else {
        if (bits == 3) return true;
        report.kind = body.back() == 'M' ? MouseReport::Kind::Press : MouseReport::Kind::Release;
        report.button = bits == 0 ? 0 : bits == 2 ? 1 : 2;
    }
    mouse_.push_back(report);
    return true;
}

void KeyDecoder::flush() {
    if (pending_.empty()) return;
    std::string held;
    held.swap(pending_);
    emit_plain(ESC);
    for (size_t i = 1; i < held.size(); ++i) emit_plain(static_cast<uint8_t>(held[i]));
}

uint16_t KeyDecoder::pop() { return pop_stroke().word(); }

void KeyDecoder::emit(const std::optional<KeyStroke>& stroke) {
    if (stroke) keys_.push_back(*stroke);
}

void KeyDecoder::emit_plain(uint8_t byte) { emit(stroke_of_byte(KeyModifier::None, byte)); }

void KeyDecoder::decode() {
    while (!pending_.empty()) {
        if (static_cast<uint8_t>(pending_[0]) != ESC) {
            emit_plain(static_cast<uint8_t>(pending_[0]));
            pending_.erase(0, 1);
            continue;
        }
        const size_t length = sequence_length(pending_);
        if (length == 0) {
            if (pending_.size() > LONGEST_SEQUENCE) {  // not a sequence after all
                flush();
                continue;
            }
            return;  // wait for the rest
        }
        const std::string body = pending_.substr(1, length - 1);
        pending_.erase(0, length);
        if (length == 2) {
            if (static_cast<uint8_t>(body[0]) == ESC) {  // Esc pressed twice
                emit_plain(ESC);
                pending_.insert(0, 1, static_cast<char>(ESC));
                continue;
            }
            emit(stroke_of_byte(KeyModifier::Alt, static_cast<uint8_t>(body[0])));
            continue;
        }
        if (take_mouse_report(body)) continue;
        // A sequence of no key the BIOS knows is dropped whole.
        emit(stroke_of_sequence(body));
    }
}
