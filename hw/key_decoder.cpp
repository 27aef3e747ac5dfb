#include "key_decoder.h"

#include <cstring>

namespace hw {

namespace {

constexpr uint8_t ESC = 0x1B;

// Scan codes of the US layout, indexed by the unshifted and shifted
// characters of each key.
struct KeyRow {
    uint8_t scan;
    char plain, shifted;
};
constexpr KeyRow KEY_ROWS[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'}, {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'}, {0x39, ' ', ' '},
};

uint8_t scan_of(uint8_t ch) {
    for (const KeyRow& r : KEY_ROWS) {
        if (r.plain == static_cast<char>(ch) || r.shifted == static_cast<char>(ch)) return r.scan;
    }
    return 0;
}

uint16_t extended(uint8_t scan) { return static_cast<uint16_t>(scan << 8); }

// Escape sequences of xterm-like terminals and the Linux console, after
// the ESC, with the scan code of their key.
struct Sequence {
    const char* text;
    uint8_t scan;
};
constexpr Sequence SEQUENCES[] = {
    {"[A", 0x48},   {"[B", 0x50},   {"[C", 0x4D},   {"[D", 0x4B},                   // arrows
    {"OA", 0x48},   {"OB", 0x50},   {"OC", 0x4D},   {"OD", 0x4B},                   // arrows, application mode
    {"[H", 0x47},   {"OH", 0x47},   {"[1~", 0x47},  {"[7~", 0x47},                  // Home
    {"[F", 0x4F},   {"OF", 0x4F},   {"[4~", 0x4F},  {"[8~", 0x4F},                  // End
    {"[2~", 0x52},  {"[3~", 0x53},  {"[5~", 0x49},  {"[6~", 0x51},                  // Ins Del PgUp PgDn
    {"[G", 0x4C},   {"[E", 0x4C},                                                   // keypad 5
    {"OP", 0x3B},   {"OQ", 0x3C},   {"OR", 0x3D},   {"OS", 0x3E},                   // F1-F4
    {"[11~", 0x3B}, {"[12~", 0x3C}, {"[13~", 0x3D}, {"[14~", 0x3E},                 // F1-F4, old xterm
    {"[[A", 0x3B},  {"[[B", 0x3C},  {"[[C", 0x3D},  {"[[D", 0x3E},  {"[[E", 0x3F},  // F1-F5, Linux console
    {"[15~", 0x3F}, {"[17~", 0x40}, {"[18~", 0x41}, {"[19~", 0x42}, {"[20~", 0x43},
    {"[21~", 0x44}, {"[23~", 0x85}, {"[24~", 0x86},                                 // F5-F12
    {"[Z", 0x0F},                                                                    // Shift-Tab
};

// Length of the escape sequence at the start of `s` (ESC included), 0 when
// it is not complete yet.
size_t sequence_length(const std::string& s) {
    if (s.size() < 2) return 0;
    if (s[1] == 'O') return s.size() >= 3 ? 3 : 0;
    if (s[1] != '[') return 2;  // ESC and one character: Alt with that key
    if (s.size() >= 3 && s[2] == '[') return s.size() >= 4 ? 4 : 0;
    for (size_t i = 2; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x40 && c <= 0x7E) return i + 1;  // final byte of a control sequence
    }
    return 0;
}

constexpr size_t LONGEST_SEQUENCE = 16;

}  // namespace

uint16_t bios_key_for_char(uint8_t ch) {
    switch (ch) {
        case 0x0D:
        case 0x0A: return 0x1C0D;  // Enter (a terminal may send either)
        case 0x1B: return 0x011B;
        case 0x08:
        case 0x7F: return 0x0E08;  // Backspace
        case 0x09: return 0x0F09;
        default: break;
    }
    if (ch >= 0x01 && ch <= 0x1A) {  // Ctrl with a letter
        return static_cast<uint16_t>(scan_of(static_cast<uint8_t>('a' + ch - 1)) << 8 | ch);
    }
    return static_cast<uint16_t>(scan_of(ch) << 8 | ch);
}

void KeyDecoder::feed(const uint8_t* bytes, size_t count) {
    pending_.append(reinterpret_cast<const char*>(bytes), count);
    decode();
}

void KeyDecoder::flush() {
    if (pending_.empty()) return;
    std::string held;
    held.swap(pending_);
    keys_.push_back(bios_key_for_char(ESC));
    for (size_t i = 1; i < held.size(); ++i) emit_plain(static_cast<uint8_t>(held[i]));
}

uint16_t KeyDecoder::pop() {
    const uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::emit_plain(uint8_t byte) { keys_.push_back(bios_key_for_char(byte)); }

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
            // Alt and a key: the key's scan code, no character.
            const uint8_t scan = static_cast<uint8_t>(bios_key_for_char(static_cast<uint8_t>(body[0])) >> 8);
            if (scan != 0) keys_.push_back(extended(scan));
            continue;
        }
        for (const Sequence& s : SEQUENCES) {
            if (body == s.text) {
                keys_.push_back(extended(s.scan));
                break;
            }
        }
        // A sequence of no key the program knows is dropped whole.
    }
}

}  // namespace hw
