#include "diag/signature/reference_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "diag/signature/signature_screens.h"
#include "platform/platform.h"
#include "session/session.h"

namespace {

constexpr size_t HEADER_SIZE = MODEL_TEXT_SIZE + 3;  // "[" model "]" and the terminator
constexpr int SECTION_NUMBERS = SIGNATURE_SLOTS * 8;
constexpr size_t TOKEN_MAX = 16;  // longer than any hex word, with room for 0x and leading zeros
constexpr int TEMP_NAME_TRIES = 100;
constexpr size_t REASON_SIZE = 96;

void chip_header(char (&header)[HEADER_SIZE]) { std::snprintf(header, sizeof header, "[%s]", session.model_text); }

bool is_blank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

int hex_digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An editor's UTF-8 byte-order mark before the first line is no part of
// it: without this the first section's header would never match.
void skip_byte_order_mark(std::FILE* file) {
    unsigned char mark[3];
    if (std::fread(mark, 1, 3, file) == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return;
    std::rewind(file);
}

// Lines are read in parts of at most this many characters; the header is
// matched at the start of a line's first part, and the rest of that part
// is no value.
constexpr size_t LINE_PART = 19;

// Moves `file` past the line part of the first line that begins with
// `header`: the section's numbers start after it. A header is only taken
// at the start of a line.
bool find_section(std::FILE* file, const char* header) {
    const size_t length = std::strlen(header);
    int c = 0;
    while (c != EOF) {
        size_t matched = 0;
        while (matched < length && (c = std::getc(file)) == static_cast<unsigned char>(header[matched])) ++matched;
        if (matched == length) {
            for (size_t part = length; part < LINE_PART && c != '\n' && c != EOF; ++part) c = std::getc(file);
            return true;
        }
        while (c != '\n' && c != EOF) c = std::getc(file);
    }
    return false;
}

enum class WordRead { Number, End, NotANumber };

// The next whitespace-separated number: hexadecimal digits in either case,
// an optional 0x, at most FFFFh.
WordRead read_hex_word(std::FILE* file, uint16_t& value) {
    int c;
    do c = std::getc(file);
    while (c != EOF && is_blank(c));
    if (c == EOF) return WordRead::End;
    char token[TOKEN_MAX + 1];
    size_t length = 0;
    while (c != EOF && !is_blank(c)) {
        if (length == TOKEN_MAX) return WordRead::NotANumber;
        token[length++] = static_cast<char>(c);
        c = std::getc(file);
    }
    size_t i = (length > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) ? 2 : 0;
    uint32_t v = 0;
    for (; i < length; ++i) {
        const int d = hex_digit(token[i]);
        if (d < 0) return WordRead::NotANumber;
        v = v * 16 + static_cast<uint32_t>(d);
        if (v > 0xFFFF) return WordRead::NotANumber;
    }
    value = static_cast<uint16_t>(v);
    return WordRead::Number;
}

// The section's numbers into `table`; false with the reason in `why` when
// it does not hold 264 good ones.
bool read_section(std::FILE* file, SignatureSet (&table)[SIGNATURE_SLOTS], char (&why)[REASON_SIZE]) {
    for (int n = 0; n < SECTION_NUMBERS; ++n) {
        const WordRead read = read_hex_word(file, table[n / 8].bit[n % 8]);
        if (read == WordRead::Number) continue;
        if (std::ferror(file)) {
            std::snprintf(why, sizeof why, "it could not be read to its end");
        } else if (read == WordRead::End) {
            std::snprintf(why, sizeof why, "it ends after %d of its %d numbers", n, SECTION_NUMBERS);
        } else {
            std::snprintf(why, sizeof why, "number %d of its %d is not a hexadecimal value from 0 to FFFF", n + 1,
                          SECTION_NUMBERS);
        }
        return false;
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
        // A last line without its newline gets one: the section appended
        // after it must start a line of its own.
        if (!dropping) std::putc('\n', out);
        if (c == EOF) break;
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
        if (std::FILE* file = open_replacement_file(name, REFERENCE_FILE_NAME)) return file;  // fails when the name exists
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

// The new reference could not be written: lost output, with the reason.
bool reference_not_stored(int error) {
    const char* reason = error == EEXIST ? "every temporary name beside it is taken"
                         : error != 0    ? std::strerror(error)
                                         : "it cannot be written";
    report_output_lost(REFERENCE_FILE_NAME, reason);
    return false;
}

// Another run capturing at the same time would otherwise read the file
// before this one's rename and drop this run's section with its own.
class ReferenceFileLock {
public:
    ReferenceFileLock() : held_(lock_file(REFERENCE_FILE_NAME)) {}
    ~ReferenceFileLock() {
        if (held_) unlock_file(REFERENCE_FILE_NAME);
    }
    ReferenceFileLock(const ReferenceFileLock&) = delete;
    ReferenceFileLock& operator=(const ReferenceFileLock&) = delete;
    bool held() const { return held_; }

private:
    bool held_;
};

}  // namespace

// A missing file or a file without the chip's section is the normal case
// on a line without a reference of its own: the built-in table serves,
// silently. A file that is there but cannot be read, or a section that is
// there but damaged, is told to the operator (once per run), since
// otherwise the reference they made would be passed over unseen.
bool load_reference_file() {
    if (session.reference_file_state == ReferenceFileState::Loaded) return true;
    if (session.reference_file_state == ReferenceFileState::NotAvailable) return false;
    session.reference_file_state = ReferenceFileState::NotAvailable;
    errno = 0;
    std::FILE* file = open_file(REFERENCE_FILE_NAME, "r");
    if (file == nullptr) {
        if (errno != 0 && errno != ENOENT) {  // a platform without files sets none
            char why[REASON_SIZE];
            std::snprintf(why, sizeof why, "it cannot be opened (%s)", std::strerror(errno));
            report_reference_file_unusable(why);
        }
        return false;
    }
    skip_byte_order_mark(file);
    char header[HEADER_SIZE];
    chip_header(header);
    SignatureSet table[SIGNATURE_SLOTS];
    char why[REASON_SIZE] = {};
    const bool found = find_section(file, header);
    const bool unreadable = !found && std::ferror(file);
    const bool complete = found && read_section(file, table, why);
    std::fclose(file);
    if (unreadable) report_reference_file_unusable("it could not be read");
    if (found && !complete) report_reference_section_unusable(header, why);
    if (!complete) return false;  // the table keeps what it had
    std::memcpy(session.reference_table, table, sizeof table);
    session.reference_file_state = ReferenceFileState::Loaded;
    return true;
}

bool store_reference_file() {
    char header[HEADER_SIZE];
    chip_header(header);
    const ReferenceFileLock lock;
    if (!lock.held()) return reference_not_stored(errno);
    errno = 0;
    std::FILE* old = open_file(REFERENCE_FILE_NAME, "r");
    // A file that exists but cannot be read would lose the other chips' sections.
    if (old == nullptr && errno != ENOENT) return reference_not_stored(errno);
    if (old != nullptr) skip_byte_order_mark(old);
    char temp_name[9];
    std::FILE* temp = create_temp_file(temp_name);
    if (temp == nullptr) {
        const int error = errno;
        if (old != nullptr) std::fclose(old);
        return reference_not_stored(error);
    }
    bool written = old == nullptr || copy_other_sections(old, temp, header);
    if (old != nullptr) std::fclose(old);
    if (written) {
        write_section(temp, header);
        written = !std::ferror(temp);
    }
    written = std::fclose(temp) == 0 && written;
    if (written && replace_file(temp_name, REFERENCE_FILE_NAME) == 0) return true;
    const int error = errno;
    remove_file(temp_name);
    // A failed write was told by the host already.
    return written ? reference_not_stored(error) : false;
}
