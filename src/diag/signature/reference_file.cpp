#include "diag/signature/reference_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "session/session.h"

namespace {

constexpr size_t HEADER_SIZE = MODEL_TEXT_SIZE + 3;  // "[" model "]" and the terminator
constexpr int SECTION_NUMBERS = SIGNATURE_SLOTS * 8;
constexpr size_t TOKEN_MAX = 16;  // longer than any hex word, with room for 0x and leading zeros
constexpr int TEMP_NAME_TRIES = 100;

void chip_header(char (&header)[HEADER_SIZE]) { std::snprintf(header, sizeof header, "[%s]", session.model_text); }

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

int hex_digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Moves `file` to just after the first line start that begins with
// `header`. A header is only taken at the start of a line.
bool find_section(std::FILE* file, const char* header) {
    const size_t length = std::strlen(header);
    int c = 0;
    while (c != EOF) {
        size_t matched = 0;
        while (matched < length && (c = std::getc(file)) == static_cast<unsigned char>(header[matched])) ++matched;
        if (matched == length) return true;
        while (c != '\n' && c != EOF) c = std::getc(file);
    }
    return false;
}

// The next whitespace-separated number: hexadecimal digits in either case,
// an optional 0x, at most FFFFh. False at the end of the file or on a word
// that is not such a number.
bool read_hex_word(std::FILE* file, uint16_t& value) {
    int c;
    do c = std::getc(file);
    while (c != EOF && is_blank(c));
    char token[TOKEN_MAX + 1];
    size_t length = 0;
    while (c != EOF && !is_blank(c)) {
        if (length == TOKEN_MAX) return false;
        token[length++] = static_cast<char>(c);
        c = std::getc(file);
    }
    size_t i = (length > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) ? 2 : 0;
    if (i == length) return false;
    uint32_t v = 0;
    for (; i < length; ++i) {
        const int d = hex_digit(token[i]);
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
        if (v > 0xFFFF) return false;
    }
    value = static_cast<uint16_t>(v);
    return true;
}

bool read_section(std::FILE* file, SignatureSet (&table)[SIGNATURE_SLOTS]) {
    for (int n = 0; n < SECTION_NUMBERS; ++n) {
        if (!read_hex_word(file, table[n / 8].bit[n % 8])) return false;
    }
    return true;
}

// Copies `in` to `out` line by line, leaving out every section whose header
// line begins with `header` (up to the next line that starts with "[").
bool copy_other_sections(std::FILE* in, std::FILE* out, const char* header) {
    const size_t length = std::strlen(header);
    bool dropping = false;
    for (;;) {
        char start[HEADER_SIZE];
        size_t n = 0;
        int c = 0;
        while (n < length && (c = std::getc(in)) != EOF && c != '\n') start[n++] = static_cast<char>(c);
        if (n == 0 && c == EOF) break;
        if (n == length && std::memcmp(start, header, length) == 0) {
            dropping = true;
        } else if (n > 0 && start[0] == '[') {
            dropping = false;
        }
        if (!dropping) std::fwrite(start, 1, n, out);
        if (n == length) {  // the rest of a line longer than the header
            while ((c = std::getc(in)) != EOF && c != '\n') {
                if (!dropping) std::putc(c, out);
            }
        }
        if (c == EOF) break;
        if (!dropping) std::putc('\n', out);
    }
    return !std::ferror(in) && !std::ferror(out);
}

void write_section(std::FILE* out, const char* header) {
    std::fprintf(out, "%s\n", header);
    for (const SignatureSet& set : session.reference_table) {
        for (uint16_t value : set.bit) std::fprintf(out, "%04x ", value);
        std::fputc('\n', out);
    }
}

// A name of the form "kqXXXXXX" that did not exist, opened for writing;
// nullptr when none could be made.
std::FILE* create_temp_file(char (&name)[9]) {
    static constexpr char DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    uint32_t seed = time_ms() * 2654435761u;
    for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
        uint32_t v = seed + static_cast<uint32_t>(attempt) * 40503u;
        name[0] = 'k';
        name[1] = 'q';
        for (int i = 2; i < 8; ++i) {
            name[i] = DIGITS[v % 36];
            v /= 36;
        }
        name[8] = 0;
        errno = 0;
        if (std::FILE* file = open_file(name, "wx")) return file;  // "x": fails when the name exists
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool load_reference_file() {
    if (session.reference_file_state == ReferenceFileState::Loaded) return true;
    if (session.reference_file_state == ReferenceFileState::NotAvailable) return false;
    session.reference_file_state = ReferenceFileState::NotAvailable;
    std::FILE* file = open_file(REFERENCE_FILE_NAME, "r");
    if (file == nullptr) return false;
    char header[HEADER_SIZE];
    chip_header(header);
    SignatureSet table[SIGNATURE_SLOTS];
    const bool complete = find_section(file, header) && read_section(file, table);
    std::fclose(file);
    if (!complete) return false;  // the table keeps what it had
    std::memcpy(session.reference_table, table, sizeof table);
    session.reference_file_state = ReferenceFileState::Loaded;
    return true;
}

bool store_reference_file() {
    char header[HEADER_SIZE];
    chip_header(header);
    errno = 0;
    std::FILE* old = open_file(REFERENCE_FILE_NAME, "r");
    // A file that exists but cannot be read would lose the other chips' sections.
    if (old == nullptr && errno != ENOENT) return false;
    char temp_name[9];
    std::FILE* temp = create_temp_file(temp_name);
    if (temp == nullptr) {
        if (old != nullptr) std::fclose(old);
        return false;
    }
    bool written = old == nullptr || copy_other_sections(old, temp, header);
    if (old != nullptr) std::fclose(old);
    if (written) {
        write_section(temp, header);
        written = !std::ferror(temp);
    }
    written = std::fclose(temp) == 0 && written;
    if (written && replace_file(temp_name, REFERENCE_FILE_NAME) == 0) return true;
    remove_file(temp_name);
    return false;
}
