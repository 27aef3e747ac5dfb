#include "driver/command_line.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/ascii_case.h"
#include "session/session.h"
#include "video/chip_id.h"

namespace {

constexpr int VALID = 0;
constexpr int SYNTAX_ERROR = 1;

// A signed decimal number as "%ld" / "%d" read it: leading white space,
// an optional sign, at least one digit. Negative values wrap into the
// unsigned field (/r-1 asks for 65535 passes). A number that fits neither
// the signed nor the unsigned form of its field is a syntax error rather
// than a different number taken silently.
bool read_number(const char* text, long long lowest, long long highest, long long& value) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || v < lowest || v > highest) return false;
    value = v;
    return true;
}

// max_errors: 32 bits.
bool read_long(const char* text, uint32_t& field) {
    long long v = 0;
    if (!read_number(text, INT32_MIN, UINT32_MAX, v)) return false;
    field = static_cast<uint32_t>(v);
    return true;
}

// pass_count: 16 bits.
bool read_int(const char* text, uint16_t& field) {
    long long v = 0;
    if (!read_number(text, INT16_MIN, UINT16_MAX, v)) return false;
    field = static_cast<uint16_t>(v);
    return true;
}

bool store_path(char* field, size_t field_size, const char* path) {
    if (std::strlen(path) >= field_size) return false;
    std::memcpy(field, path, std::strlen(path) + 1);
    return true;
}

struct Pending {
    bool file_name = false;
    bool max_errors = false;
    bool pass_count = false;
};

int take_pending_value(Pending& pending, const char* word) {
    if (pending.file_name) {
        pending.file_name = false;
        if (word[0] == '-') return store_path(session.report_file_name, sizeof session.report_file_name,
                                              DEFAULT_REPORT_FILE) ? VALID : SYNTAX_ERROR;
        return store_path(session.report_file_name, sizeof session.report_file_name, word) ? VALID : SYNTAX_ERROR;
    }
    if (pending.max_errors) {
        pending.max_errors = false;
        return read_long(word, session.max_errors) ? VALID : SYNTAX_ERROR;
    }
    pending.pass_count = false;
    return read_int(word, session.pass_count) ? VALID : SYNTAX_ERROR;
}

// A number right after e or r in the same word: read it, then skip its
// first character and the digits that follow. Returns the index after it,
// or -1 when no number is there.
int number_in_word(const char* word, int at, bool as_long) {
    const bool read = as_long ? read_long(word + at, session.max_errors) : read_int(word + at, session.pass_count);
    if (!read) return -1;
    int next = at + 1;
    while (std::isdigit(static_cast<unsigned char>(word[next]))) ++next;
    return next;
}

// One digit from `low`..`high` right after the switch, consumed; else 1.
uint16_t port_digit(const char* word, int& at, char high) {
    const char next = word[at + 1];
    if (next >= '1' && next <= high) {
        ++at;
        return static_cast<uint16_t>(next - '0');
    }
    return 1;
}

int parse_switch_group(const char* word, Pending& pending) {
    if (word[1] == 0) return SYNTAX_ERROR;
    for (int at = 1; word[at] != 0; ++at) {
        const char c = ascii_lower(word[at]);
        switch (c) {
        case '?':
        case 'h': session.show_help = 1; break;
        case 'm': session.menu_mode = 1; break;
        case 'x': session.self_tests_only = 1; break;
        case 'n': session.patterns_only = 1; break;
        case 'd': session.pattern_seconds = port_digit(word, at, '9'); break;
        case 'v': session.verbose = 1; break;
        case 'q': session.quiet = 1; break;
        case 'w': session.pause_after_error = 1; break;
        case 't': session.script_delay = 1; break;
        case 'c': session.com_port = port_digit(word, at, '4'); break;
        case 'p': session.lpt_port = port_digit(word, at, '3'); break;
        case '+': session.extended_tests = 1; break;
        case 'z': break;
        case 'e':
        case 'r': {
            if (word[at + 1] == 0) {
                (c == 'e' ? pending.max_errors : pending.pass_count) = true;
                return VALID;
            }
            const int next = number_in_word(word, at + 1, c == 'e');
            if (next < 0) return SYNTAX_ERROR;
            at = next - 1;
            break;
        }
        case 'f':
            session.file_output = 1;
            store_path(session.report_file_name, sizeof session.report_file_name, DEFAULT_REPORT_FILE);
            if (word[at + 1] == 0) {
                pending.file_name = true;
                return VALID;
            }
            return store_path(session.report_file_name, sizeof session.report_file_name, word + at + 1)
                       ? VALID
                       : SYNTAX_ERROR;
        case 'u':
            session.script_mode = 1;
            if (word[at + 1] == 0) return VALID;
            return store_path(session.script_file_name, sizeof session.script_file_name, word + at + 1)
                       ? VALID
                       : SYNTAX_ERROR;
        case 's':
            if (session.family_code >= 3) session.signature_tests = 1;
            break;
        case '*':
            session.family_code = 20;
            set_model_texts("KT-50X");
            break;
        default: return SYNTAX_ERROR;
        }
    }
    return VALID;
}

}  // namespace

int parse_command_line(int argc, const char* const* argv) {
    session.script_delay = 0;
    Pending pending;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strlen(word) > static_cast<size_t>(MAX_WORD_LENGTH)) return SYNTAX_ERROR;
        if (pending.file_name || pending.max_errors || pending.pass_count) {
            if (take_pending_value(pending, word) != VALID) return SYNTAX_ERROR;
            continue;
        }
        if (word[0] == '/' || word[0] == '-') {
            if (parse_switch_group(word, pending) != VALID) return SYNTAX_ERROR;
        }
        // Any other word is ignored.
    }
    return VALID;
}
